#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace dovra::Mensajeria {

// One row of a user's mailbox: a message joined with one of its recipient rows, where the user is the
// sender or that recipient. A message sent to three people gives three rows.
struct FilaMensaje {
    qint32 codigo = 0;
    QString remitente;
    QString nombreRemitente;
    QString texto;
    QString enviado; // "YYYY-MM-DD HH:MM:SS"
    qint32 voz = 0;
    QString papeleraRemitente;
    QString eliminadoRemitente;
    qint32 carpeta = 0; // Null reads as 0
    QString destinatario;
    QString papeleraDestinatario;
    QString eliminadoDestinatario;
    QString leido; // the recipient's read time, empty while unread
};

// "TE" text, "VO" voice only, "TV" both: the message's picture in the lists.
QString TipoMensaje(const FilaMensaje& fila);

// The search's filters, which narrow one refill of the list. Empty members filter nothing.
struct FiltroBusqueda {
    QString de;   // sender's code
    QString para; // a recipient's code
    std::optional<QDate> enviadoDesde;
    std::optional<QDate> enviadoHasta;
    std::optional<QDate> leidoDesde;
    std::optional<QDate> leidoHasta;
};

// The folder keys of the mailbox tree.
inline constexpr const char* kRaiz = "RA";
inline constexpr const char* kRecibidos = "MR";
inline constexpr const char* kEnviados = "ME";
inline constexpr const char* kBorrados = "MB";

// Whether the row belongs in the folder of that key ("RA", "MR", "ME", "MB" or "C" and a folder's code)
// for the user, and passes the filters; destinatarios are the codes of the message's recipients.
bool CarpetaContieneMensaje(const FilaMensaje& fila, const QString& clave, const QString& usuario,
                            const FiltroBusqueda& filtro, const QStringList& destinatarios);

} // namespace dovra::Mensajeria
