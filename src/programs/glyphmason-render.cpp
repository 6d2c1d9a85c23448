// The renderer's helper: parses and draws the vector documents the programs hand it, one request after
// another, under the limits its parent set (sandbox/Worker.h).
#include "imaging/VectorSandbox.h"
#include "sandbox/Serving.h"

#include <malloc.h>

int main() {
    // One heap, so that the address-space limit counts drawings, not empty per-thread arenas.
    mallopt(M_ARENA_MAX, 1);
    return glyphmason::sandbox::serveRequests(glyphmason::imaging::answerVectorRequest);
}
