/*
 * Releases what a session holds just once; ended_ makes calls after the first do nothing.
 */
#include <foundation/session.h>

#include <db/derived_keys.h>

#include <utility>

namespace dovra {

Session::~Session() {
    end();
}

void Session::end() {
    if (std::exchange(ended_, true)) {
        return;
    }
    pool.end();
    cnnConexion.close();
    db::derived_keys::forget();
}

} // namespace dovra
