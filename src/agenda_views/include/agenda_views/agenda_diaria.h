#pragma once

#include <agenda_views/agenda_consulta.h>
#include <agenda_views/vista_base.h>

#include <reports/propietario_informe.h>

#include <QDate>

class QDateEdit;

namespace dovra {
class RegisterCommands;
class RegisterList;
struct ListRow;
} // namespace dovra

namespace dovra::Agenda {

// "Agenda diaria": the annotations of one user on one day, the occurrences of his recurring ones
// included, in the register list sorted by time; opens, creates, deletes and prints them ("AGENDA
// DIARIA"). The editor keeps it current through ActualizarLista.
class AgendaDiaria final : public VistaBase, public reports::PropietarioInforme {
    Q_OBJECT
public:
    // The one day view: the open one brought forward, or a new one on the day (today when invalid).
    static AgendaDiaria* Mostrar(Session& session, const QDate& dia = {});

    explicit AgendaDiaria(Session& session);
    ~AgendaDiaria() override;

    // The editor's report of an annotation saved or deleted: its row is rewritten, added or removed.
    void ActualizarLista(const Anotacion& anotacion, bool booBorrado) override;
    void AnotacionesBorradas(const QList<qint32>& codigos) override;
    void setDia(const QDate& dia) override;

    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;

    RegisterList& lista() { return *lvwVista; }
    RegisterCommands& comandos() { return *comandos_; }

    QDateEdit* dtpFecha = nullptr;

protected:
    // Without write access the new and delete commands go and the other buttons close up.
    void accesoLeido() override;
    void Refrescar() override;
    void focusView() override;

private:
    void addCommands();
    void addLegend();
    ListRow fila(const Anotacion& anotacion) const;
    void MostrarDetalle();
    void NuevoElemento();
    void BorrarElementos();
    void LanzarInforme();

    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;
    Catalogues catalogos_;
};

} // namespace dovra::Agenda
