#include <agenda/avisos_agenda.h>

#include <agenda/imagenes_agenda.h>
#include <agenda/servicios_agenda.h>
#include <agenda/wall_time.h>

#include <db/recordset.h>
#include <foundation/permissions.h>
#include <foundation/session.h>
#include <messaging/avisos.h>
#include <messaging/datos_mensajes.h>

namespace dovra::Agenda {

void RellenarAvisoAnotacion(Mensajeria::Avisos& ventana, Session& session, const Mensajeria::Aviso& aviso) {
    db::Recordset fila;
    if (!fila.open(session.cnnConexion,
                   QStringLiteral("SELECT NOT1COD, NOTTDAT, NOTCDES, VOZ2COD, CATNICO FROM AGENOT LEFT JOIN "
                                  "AGECAT ON CAT1COD = CAT2COD WHERE NOT1COD = ? AND USU2COD = ?"),
                   {aviso.clave.toInt(), session.strUsuario})
             .ok() ||
        fila.eof()) {
        return;
    }
    // Both kinds show the annotation's own day and time; a recurring one's is the start of its series.
    const WallTime fecha = WallTime::fromIso(fila.value(1).toString());
    const QString titulo =
        aviso.tipo == QLatin1String("V") ? QStringLiteral("Aviso ") : QStringLiteral("Agenda ");
    ventana.Presentar(ImagenesAgenda::CategoriaPequena(fila.value(4).toInt()).pixmap(32, 32),
                      titulo + fecha.date.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                          fecha.time.toString(QStringLiteral("HH:mm")),
                      fila.value(2).toString());
    QByteArray voz;
    // The alert comes from a poll, not from the user: one whose voice note cannot be read shows without it,
    // and the note is still heard from the window the alert opens, which reports its own failures.
    if (Mensajeria::LeerVoz(session.cnnConexion, fila.value(3).toInt(), voz).ok()) {
        ventana.PrepararVoz(voz);
    }
    ventana.EstablecerAcciones(
        [&session, codigo = fila.value(0).toInt()] {
            bool escritura = false;
            qint16 especial = -1;
            Consultas::ConsultarPermiso(session, QStringLiteral("AGE_DIA"), escritura, especial);
            static_cast<void>(
                AbrirAnotacion(session, {.lonCodigo = codigo,
                                         .booEscritura = escritura,
                                         .intEspecial = especial,
                                         .strPropietarioDef = session.strUsuario,
                                         .datFechaDef = QDate::currentDate(),
                                         .permiso = writeGrantFor(session, QStringLiteral("AGE_DIA"))}));
        },
        {});
}

} // namespace dovra::Agenda
