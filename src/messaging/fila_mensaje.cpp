/*
 * Decides whether a message row belongs to a given folder for a given user and whether it passes
 * the search filter. A row carries separate trash and deletion marks for its recipient and its
 * sender, so one side can discard a message while the other still sees it. The functions work only
 * on their arguments, with no database access.
 */
#include <messaging/fila_mensaje.h>

#include <db/values.h>

#include <QDateTime>

namespace dovra::Mensajeria {
namespace {

bool EsDestinatario(const FilaMensaje& fila, const QString& usuario, const QString& papelera) {
    return fila.destinatario == usuario && fila.papeleraDestinatario == papelera &&
           fila.eliminadoDestinatario.isEmpty();
}

bool EsRemitente(const FilaMensaje& fila, const QString& usuario, const QString& papelera) {
    return fila.remitente == usuario && fila.papeleraRemitente == papelera &&
           fila.eliminadoRemitente.isEmpty();
}

// Numbered folders have keys such as "C12", which matches rows whose carpeta is 12. "C", "Cx" and
// "C0" match nothing, nor does an unknown key. The trash ignores carpeta: a row of folder 12
// marked "T" for the user appears among the deleted ones and no longer under "C12".
bool EnCarpeta(const FilaMensaje& fila, const QString& clave, const QString& usuario) {
    const QString fuera = QStringLiteral("F");
    const QString dentro = QStringLiteral("T");
    // The root takes in every row not in the trash on the user's side, whatever numbered folder it
    // is in.
    if (clave == QLatin1String(kRaiz)) {
        return EsDestinatario(fila, usuario, fuera) || EsRemitente(fila, usuario, fuera);
    }
    if (clave == QLatin1String(kRecibidos)) {
        return EsDestinatario(fila, usuario, fuera) && fila.carpeta == 0;
    }
    if (clave == QLatin1String(kEnviados)) {
        return EsRemitente(fila, usuario, fuera) && fila.carpeta == 0;
    }
    if (clave == QLatin1String(kBorrados)) {
        return EsDestinatario(fila, usuario, dentro) || EsRemitente(fila, usuario, dentro);
    }
    if (clave.startsWith(QLatin1Char('C'))) {
        bool numero = false;
        const qint32 carpeta = clave.mid(1).toInt(&numero);
        return numero && carpeta != 0 && fila.carpeta == carpeta &&
               (EsDestinatario(fila, usuario, fuera) || EsRemitente(fila, usuario, fuera));
    }
    return false;
}

// A moment of the tables within the days from and until, each bound optional. An empty moment (an unread
// row) never passes a bound.
bool DentroDe(const QString& momento, const std::optional<QDate>& desde, const std::optional<QDate>& hasta) {
    if (!desde && !hasta) {
        return true;
    }
    // Only the day is compared, so both bounds are inclusive: with both set to 5 March, a message
    // of 14:07 that day passes.
    const QDate dia = db::fromStoredDate(momento);
    if (!dia.isValid()) {
        return false;
    }
    return (!desde || dia >= *desde) && (!hasta || dia <= *hasta);
}

} // namespace

// Without a voice number the type is "TE", even when the text is empty too. With voice number 7,
// an empty text gives "VO" and any other text "TV". These codes are also keys of the row pictures
// in ImagenesMensajeria.
QString TipoMensaje(const FilaMensaje& fila) {
    if (fila.voz <= 0) {
        return QStringLiteral("TE");
    }
    return fila.texto.isEmpty() ? QStringLiteral("VO") : QStringLiteral("TV");
}

// All the filters must hold, and an empty one is skipped. Names match whole but without regard to
// case: "ana" finds "ANA", not "ANABEL". The para filter looks in destinatarios, since the row
// itself names a single recipient.
bool CarpetaContieneMensaje(const FilaMensaje& fila, const QString& clave, const QString& usuario,
                            const FiltroBusqueda& filtro, const QStringList& destinatarios) {
    if (!EnCarpeta(fila, clave, usuario)) {
        return false;
    }
    if (!filtro.de.isEmpty() && fila.remitente.compare(filtro.de, Qt::CaseInsensitive) != 0) {
        return false;
    }
    if (!filtro.para.isEmpty() && !destinatarios.contains(filtro.para, Qt::CaseInsensitive)) {
        return false;
    }
    return DentroDe(fila.enviado, filtro.enviadoDesde, filtro.enviadoHasta) &&
           DentroDe(fila.leido, filtro.leidoDesde, filtro.leidoHasta);
}

} // namespace dovra::Mensajeria
