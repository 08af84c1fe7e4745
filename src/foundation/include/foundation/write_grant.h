#pragma once

#include <db/status.h>

#include <QString>
#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

class QWidget;

namespace dovra {

struct Resultado;
struct Session;

// Whether the logged-in user may change the data of a window's functionality now. Windows ask it when
// they load, to hide their changing controls, and every changing command asks it again when it runs, so
// a grant withdrawn meanwhile at any workstation counts at once. The answer is read from the database,
// and a read that failed is told apart from a grant that is not there.
class WriteGrant {
public:
    WriteGrant() = default;
    WriteGrant(std::function<db::Result<bool>()> ask) : ask_(std::move(ask)) {}
    // A grant put together from answers that cannot fail.
    template <class F>
    requires std::same_as < std::invoke_result_t<F>,
    bool > WriteGrant(F answer)
        : ask_([answer = std::move(answer)]() -> db::Result<bool> { return answer(); }) {}

    // Whether there is a grant to ask.
    explicit operator bool() const { return static_cast<bool>(ask_); }
    // The answer, with a failed read taken for no grant: what a window's load hides its controls by.
    bool operator()() const;
    // The answer, or the failure of its read.
    db::Result<bool> ask() const { return ask_(); }

private:
    std::function<db::Result<bool>()> ask_;
};

// The grant of the functionality for the session's user (PermisoEscritura).
WriteGrant writeGrantFor(Session& session, const QString& functionality);
// The functionality held at all, whatever its write flag (TienePermiso): the windows every holder may
// enter data in.
WriteGrant heldGrantFor(Session& session, const QString& functionality);

// Asks the grant again; without it tells the user so, and when its read failed shows that failure; either
// way answers false.
bool ConfirmarPermisoEscritura(QWidget* window, const WriteGrant& grant);

// The same for a data unit, which answers rather than shows: nothing when the user may change the
// functionality's data; else the refusal with its message, or the failure of the read with the message that
// says so.
std::optional<Resultado> SinPermisoEscritura(Session& session, const QString& functionality,
                                             const QString& refusal);

} // namespace dovra
