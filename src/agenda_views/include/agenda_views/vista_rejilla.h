#pragma once

#include <agenda_views/agenda_ocurrencias.h>
#include <agenda_views/vista_base.h>

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

class QMenu;
class QPushButton;
class QTableView;

namespace dovra::Agenda {

class RejillaAgenda;

// The period a grid view shows: its first day and one header per day column (an empty header for a
// column the period does not have).
struct Period {
    QDate first;
    QStringList headers;
    int days() const;
    // The last day with a header.
    QDate last() const;
};

// Where a grid view puts its controls, in twips, and its texts.
struct GridLayout {
    QRect grid;
    int buttonsLeft = 0;
    int dayColumnWidth = 1000;
    const char* exitToolTip = "";
    QString title;
    const char* titlePicture = "";
};

// What the week and month views share: the time grid fxgVista of the shown user's period, refilled from
// a new query at each change of period or user and after each report of the editor (the reported
// annotation in place of its row, forgotten once its row comes back or it is deleted), the commands on
// its cells (open, new, delete) and its popup.
class VistaRejilla : public VistaBase {
    Q_OBJECT
public:
    ~VistaRejilla() override;

    void ActualizarLista(const Anotacion& anotacion, bool booBorrado) override;
    void AnotacionesBorradas(const QList<qint32>& codigos) override;

    RejillaAgenda& rejilla() { return *rejilla_; }
    QTableView* fxgVista = nullptr;
    QPushButton* botDetalle = nullptr;
    QPushButton* botNuevo = nullptr;
    QPushButton* BotBorrar = nullptr;
    QPushButton* BotCancelar = nullptr;
    QMenu* mnuEdicion = nullptr;

protected:
    VistaRejilla(Session& session, WindowSetup setup, QString funcionalidad, GridLayout layout);

    virtual Period periodo() const = 0;
    // The day a new annotation gets.
    virtual QDate diaNuevo() const = 0;

    // Without write access the new and delete commands go and the exit button moves up.
    void accesoLeido() override;
    void Refrescar() override;
    // Refills for another period or user; a failure is told as the refresh's.
    void RefrescarListado() override;
    void focusView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addButtons();
    void mostrarDias(const Period& periodo);
    // Fills the grid for the shown period and user; answers the first read that failed.
    db::Status Rellenar();
    void AbrirDetalle();
    void NuevoRegistro();
    void BorrarAnotaciones();
    // Forgets the reported annotation when it is one of these.
    void olvidar(const QList<qint32>& codigos);

    GridLayout layout_;
    RejillaAgenda* rejilla_ = nullptr;
    // The editor's last report, until its row comes back from the query or it is deleted.
    std::optional<Reported> reportada_;
    // Whether each annotation shown recurs, for the deletion question.
    QHash<qint32, bool> periodicas_;
};

} // namespace dovra::Agenda
