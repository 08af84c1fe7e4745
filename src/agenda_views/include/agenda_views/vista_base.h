#pragma once

#include <agenda/festivos.h>
#include <agenda/vistas_agenda.h>
#include <agenda_views/agenda_consulta.h>

#include <foundation/pooled_connection.h>
#include <foundation/window_base.h>
#include <foundation/write_grant.h>

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;

namespace dovra {
struct Session;
}

namespace dovra::Agenda {

// What the day, week and month views share: the window's pooled connection, the grant of its
// functionality, the user list (names shown, codes kept), the first fill when the window first shows,
// opening an annotation (one deleted meanwhile is reported and the view refilled), a new one, and the
// deletion of annotations with its question, after which the other open views are told.
//
// Without any grant of its functionality (opened from the year calendar) a view shows only the
// logged-in user's agenda, read-only; special privilege 2 keeps the user to his own agenda too.
class VistaBase : public WindowBase<QWidget>, public VistaAgenda {
    Q_OBJECT
public:
    ~VistaBase() override;

    // Takes the pooled connection, reads the grant and fills the user list; false when no connection
    // could be had (the pool has told the user).
    bool Cargar();

    // The code of the user whose agenda is shown.
    QString usuarioMostrado() const;
    bool accesoEscritura() const { return booAccesoEscritura; }
    qint16 especial() const { return intEspecial; }

    // Annotations deleted in another view: each view shows what is left.
    virtual void AnotacionesBorradas(const QList<qint32>& codigos) = 0;
    // Shows the period of the day without refilling: the first fill shows it.
    virtual void setDia(const QDate& dia) = 0;

    QComboBox* cmbUsuario = nullptr;

protected:
    VistaBase(Session& session, WindowSetup setup, QString funcionalidad);

    // The grant is known: the window hides what it does not allow.
    virtual void accesoLeido() {}
    // Refills the view from the database.
    virtual void Refrescar() = 0;
    // Refills the view for another period or user.
    virtual void RefrescarListado() { Refrescar(); }
    // The message of a query that failed.
    void mostrarErrorTabla(const db::Status& status);
    // The list or grid takes the focus back after a command.
    virtual void focusView() = 0;

    // The shown user's annotations from desde up to, not including, hasta.
    ViewQuery consulta(const QDate& desde, const QDate& hasta) const;
    // The holidays, read once per fill while status is ok. A failed read leaves its failure in status, for
    // the fill to report: without them the working-day move treats every weekday as a working day.
    Holidays festivos(db::Status& status);
    db::Connection& connection() const { return conexion_->connection(); }

    // Whether the first fill has run: until then, changes of date or user do not refill.
    bool cargado() const { return booCargado; }
    // A change of date, period or user: refills once the window has been filled.
    void cambioPeriodo();

    void AbrirAnotacionVista(qint32 codigo);
    void NuevaAnotacionVista(const QDate& dia);
    // Asks the question (with the series sentence when periodicas) and deletes; answers the codes
    // deleted, which the other open views are told about (none when every one had gone meanwhile).
    // Nothing when the user said no or the deletion failed.
    std::optional<QList<qint32>> BorrarVista(const QList<qint32>& codigos, bool periodicas);

    // The picture before the user list, at place (twips).
    void addUserList(const QRect& place, const QRect& picture);
    // The hint "Haga doble clic ..." with its picture along the bottom.
    void addHint(int left, int top);

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    Session& session_;

private:
    void CargarUsuarios();

    QString funcionalidad_;
    std::optional<Conexion::PooledConnection> conexion_;
    bool booAccesoEscritura = false;
    qint16 intEspecial = -1;
    bool booCargado = false;
    bool booPrimeraActivacion = true;
};

// The one window of a view: the open one brought forward, or a new one, loaded and set on the day (today
// when it is invalid); nothing when no pooled connection could be had.
template <class Vista> Vista* mostrarVista(Session& session, const QDate& dia) {
    return showSingle<Vista>([&session, &dia]() -> Vista* {
        auto ventana = std::make_unique<Vista>(session);
        if (!ventana->Cargar()) {
            return nullptr;
        }
        if (dia.isValid()) {
            ventana->setDia(dia);
        }
        return ventana.release();
    });
}

} // namespace dovra::Agenda
