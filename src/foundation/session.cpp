#include <foundation/session.h>

#include <db/derived_keys.h>

namespace dovra {

Session::~Session() {
    db::derived_keys::forget();
}

} // namespace dovra
