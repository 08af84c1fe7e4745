// Kept out of the unity build: libICE's header defines Bool, Status, True and False as macros.
#include <shell/sesion_principal.h>

#include <fcntl.h>
#include <unistd.h>

#include <X11/ICE/ICElib.h>

namespace dovra {

namespace {

// The connection to the desktop's session manager is lost (the manager went away). libICE's own handler
// would end the process there and then, with the session still open and the user marked connected; the
// program goes on without a manager instead. The connection's socket, which would be readable for ever, is
// swapped for a pipe that never has anything to read, so that nothing waits on it any more; what libICE
// still writes to it fails, and comes back here.
void gestorPerdido(IceConn connection) {
    static const int nadaQueLeer = [] {
        int extremos[2];
        // Its writing end stays open, so that the reading one never reaches its end.
        return ::pipe2(extremos, O_CLOEXEC) == 0 ? extremos[0] : -1;
    }();
    const int socket = IceConnectionNumber(connection);
    if (nadaQueLeer >= 0 && socket >= 0) {
        static_cast<void>(::dup3(nadaQueLeer, socket, O_CLOEXEC));
    }
}

} // namespace

void seguirGestorDeSesion() {
    IceSetIOErrorHandler(&gestorPerdido);
}

} // namespace dovra
