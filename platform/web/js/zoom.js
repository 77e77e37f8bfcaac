// Pinch zoom of the page: allowed, except on a screen that fingers hold (an
// area that presses while held: fire, a gadget), where every pinch and
// every second finger is the app's. A page zoomed in before such a screen
// may still zoom back out there; once at its own size, it stays.
export function attachZoom(screen) {
  let canvas = screen;
  let holds = false;
  const zoomedIn = () => !!window.visualViewport && window.visualViewport.scale > 1.01;
  const apply = () => {
    const action = holds && !zoomedIn() ? 'none' : 'pinch-zoom';
    if (canvas.style.touchAction !== action) canvas.style.touchAction = action;
  };
  if (window.visualViewport) window.visualViewport.addEventListener('resize', apply);
  apply();
  return {
    // The screen now: whether fingers hold it.
    screen(held) {
      holds = held;
      apply();
    },
    // The screen's canvas replaced by `fresh`.
    moveTo(fresh) {
      canvas = fresh;
      apply();
    },
  };
}
