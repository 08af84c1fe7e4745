#pragma once

#include <access/borrado_referencias.h>
#include <foundation/register_window.h>

namespace dovra {

struct Session;

// What the profiles, job positions (their default profiles and their requirements) and groups registers
// share beyond a register window: the frame in the access pictures, the list opening in large icons and
// the delete of the selected rows.
class RegistroAcceso : public RegisterWindow {
    Q_OBJECT
public:
    struct Marco {
        WindowSetup ventana;
        QString titulo;
        QString dibujoTitulo; // a picture of the folder below
        QList<ListColumn> columnas;
        QRect lista; // twips
        QString carpeta = QStringLiteral("access");
        int botones = 0; // twips: the button column's left edge
        QHash<QString, QIcon> imagenes{};
    };

protected:
    RegistroAcceso(Session& session, const Marco& marco);
    ~RegistroAcceso() override;

    // Deletes the selected rows after the question: borrar is given each row's code and name and the
    // callback that gathers refusals. After a failure nothing was deleted, and recargar shows the rows as
    // they stand.
    using Borrado =
        std::function<BorradoReferencias::Resultado(const std::vector<std::pair<QString, QString>>& filas,
                                                    const std::function<void(const QString&)>& avisar)>;
    void borrarSeleccionados(const QString& pregunta, const Borrado& borrar,
                             const std::function<void()>& recargar);
};

} // namespace dovra
