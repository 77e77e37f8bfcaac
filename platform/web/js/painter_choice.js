// Which painter paints the screen, chosen at start from what the device
// offers: WebGL where a GPU of the device draws it, the canvas's 2D context
// where WebGL would be drawn by the processor (a software renderer, where
// the 2D canvas costs the page less) or where there is none. The page's
// address may force either: ?painter=2d or ?painter=webgl.
import { GlSurface } from './gl_surface.js';

// Renderers that draw on the processor.
const SOFTWARE = /swiftshader|llvmpipe|softpipe|software|basic render|offscreen/i;

// The renderer's name as the context tells it: the unmasked one where the
// browser gives it, else its own ('' where it tells nothing).
export function rendererOf(gl) {
  try {
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '');
  } catch {
    return '';
  }
}

export const isSoftware = (renderer) => SOFTWARE.test(renderer);

// `asked`: the address's painter ('2d', 'webgl', or anything else: the
// device decides). Returns { surface: a GlSurface on a canvas of its own
// (to take the screen's place), or null for the 2D canvas; why: 'asked',
// 'no webgl' (none, or only one the browser itself calls slow), 'software
// renderer' or 'hardware renderer'; renderer: its name, where asked }.
export function choosePainter(asked) {
  if (asked === '2d') return { surface: null, why: 'asked', renderer: '' };
  const forced = asked === 'webgl';
  const surface = GlSurface.create(document.createElement('canvas'), { fast: !forced });
  if (!surface) return { surface: null, why: 'no webgl', renderer: '' };
  const renderer = rendererOf(surface.gl);
  if (forced) return { surface, why: 'asked', renderer };
  if (!isSoftware(renderer)) return { surface, why: 'hardware renderer', renderer };
  surface.release();
  return { surface: null, why: 'software renderer', renderer };
}
