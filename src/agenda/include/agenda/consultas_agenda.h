#pragma once

#include <QString>

namespace dovra {
struct Session;
}

// The agenda's lookups between the codes and names of annotation states and categories, and the
// stepping through one owner's annotations. Each reads through the main connection (committed rows and
// its own pending writes), binds what it is given and shows no message: a name with a quote is found like
// any other, and a failure answers as nothing found.
namespace dovra::Agenda {

// CATNICO of the category; 0 when none.
int IconoCategoria(Session& session, qint32 lonCategoria);
// ESTCDES of the state; "" when none.
QString DescripcionEstadoAnotacion(Session& session, qint32 lonEstado);
// EST1COD of the first state of that name; 0 when none.
qint32 CodigoEstadoAnotacion(Session& session, const QString& strEstado);
// CAT1COD of the first category of that name; 0 when none.
qint32 CodigoCategoria(Session& session, const QString& strCategoria);
// CATCDES of the category; "" when none.
QString DescripcionCategoria(Session& session, qint32 lonCategoria);

// The owner's annotation just before or after the given one, in the order NOTTDAT, NOT1COD; -1 when
// there is none. Another owner's private annotations are passed over unless the logged-in user owns them.
qint32 AnotacionAnterior(Session& session, qint32 lonCodigo);
qint32 AnotacionSiguiente(Session& session, qint32 lonCodigo);

// Whether the logged-in user may open the annotation: it is not private, or it is his own. A missing
// annotation may be opened (the editor then reports it gone).
bool PuedeVerAnotacion(Session& session, qint32 lonCodigo);

} // namespace dovra::Agenda
