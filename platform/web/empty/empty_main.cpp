// The benchmark's empty page: a WebAssembly module built with the app's
// compiler and flags that does nothing each frame. Its start and its frames
// are the floor the app's own are measured against (tests/browser/bench.mjs).
#include <emscripten/emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE int empty_frame(double) { return 0; }

int main() { return 0; }
