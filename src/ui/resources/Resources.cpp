#include "resources/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function of the global namespace, so it is called from here.
static bool initResources() {
    Q_INIT_RESOURCE(resources);
    return true;
}

namespace glyphmason::resources {

void registerResources() {
    static const bool registered = initResources();
    static_cast<void>(registered);
}

} // namespace glyphmason::resources
