// Work for the browser's idle periods, one period asked for at a time:
// the function idleWork() returns asks for one (not again while one is
// asked), in which `run(left)` runs, left() giving the ms the period has
// left. Where the browser tells no idle periods, `fallback(go)` decides
// when it runs instead (by default, after what is queued) and `guess()`
// stands for the time left (by default none: room for one piece of work).
// `timeout`: the most ms an idle period is waited for (0: no limit).
export function idleWork(run, { timeout = 0, fallback = (go) => setTimeout(go, 0), guess = () => 0 } = {}) {
  let asked = false;
  const go = (idle) => {
    asked = false;
    run(idle ? () => idle.timeRemaining() : guess);
  };
  return () => {
    if (asked) return;
    asked = true;
    if (typeof requestIdleCallback === 'function') requestIdleCallback(go, timeout ? { timeout } : undefined);
    else fallback(go);
  };
}
