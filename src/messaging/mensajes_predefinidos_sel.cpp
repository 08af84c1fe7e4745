/*
 * Lets the user pick one of their predefined messages and gives back its text. The constructor
 * runs one query and walks its rows twice, first to keep each text by code and then to fill the
 * picker's list. texto() afterwards finds the text by the picked code, without another query.
 */
#include <messaging/mensajes_predefinidos_sel.h>

#include <messaging/imagenes_mensajeria.h>

#include <db/recordset.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>

namespace dovra::Mensajeria {

MensajesPredefinidosSel::MensajesPredefinidosSel(Session& session, QWidget* owner)
    : PickerBase(owner, [] {
          // Built inside a lambda because the base class needs the finished setup before this
          // object's own body runs.
          PickerSetup setup;
          setup.name = QStringLiteral("MensajesPredefinidosSel");
          setup.caption = QStringLiteral("Selección de mensajes predefinidos");
          setup.title = QStringLiteral("Listado de mensajes predefinidos");
          setup.titlePicture = ImagenesMensajeria::Titulo("predefinidos");
          setup.widthTwips = 7200;
          setup.heightTwips = 5400;
          setup.listTwips = QRect(600, 1080, 4920, 3900); // the view buttons stand at its left
          setup.columns = {{QStringLiteral("Descripción"), QStringLiteral("MEPCDES"), 4700}};
          setup.nameColumn = 0;
          setup.withoutRow = PickerSetup::WithoutRow::Closes;
          return setup;
      }()) {
    lista().model().setImages({{QStringLiteral("ICONO"), ImagenesMensajeria::Fila(QStringLiteral("ICONO"))}});
    db::Recordset filas;
    const db::Status status =
        filas.open(session.cnnConexion,
                   QStringLiteral("SELECT MEP1COD, MEPCDES FROM MENMEP WHERE USU2COD = ? ORDER BY MEP1COD"),
                   {session.strUsuario});
    for (db::Status leido = status; leido.ok() && !filas.eof(); leido = filas.moveNext()) {
        // The key must have the same text form as the list's codes, since texto() looks it up with
        // the picked one.
        textos_.insert(filas.value(0).toString(), filas.value(1).toString());
    }
    if (status.ok()) {
        // Read again for the list, from the first row; a record set that opened holds its rows, so the move
        // back cannot fail.
        static_cast<void>(filas.moveFirst());
    }
    // Called after a failed open as well, with its status, so the base class receives the failure.
    CargarLista(status, filas, QStringLiteral("MEP1COD"),
                [](const db::Recordset&) { return QStringLiteral("ICONO"); });
}

// No value means nothing was picked, which differs from a picked message whose text is empty.
std::optional<QString> MensajesPredefinidosSel::texto() const {
    if (!picked()) {
        return std::nullopt;
    }
    return textos_.value(picked()->code);
}

} // namespace dovra::Mensajeria
