#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <shell/banda_barras.h>
#include <shell/principal.h>

#include <QScreen>
#include <QToolBar>
#include <utility>

namespace dovra {
namespace {

const QString kLayoutQuery = QStringLiteral(
    "SELECT USUNTOP, USUNLEF, USUNWID, USUNHEI, USUNEST, USUNB1W, USUNB2W, USUNB3W, USUNB1P, "
    "USUNB2P, USUNB3P, USUBB2N, USUBB3N, USUNALI, USUNVIS, USU1COD FROM ACCUSU WHERE USU1COD = ?");

// A lock that outlasts this many attempts, each of which waits the connection's busy time, leaves the
// row as it was.
constexpr int kIntentosGuardado = 5;

// Screen places are stored in twips, 15 to a pixel; a place left or above the screen is negative.
int pixels(const QVariant& value) {
    return qRound(value.toDouble() / 15.0);
}

double enTwips(int pixels) {
    return pixels * 15.0;
}

void pulsar(QToolBar* barra, const QString& key) {
    for (QAction* action : barra->actions()) {
        if (action->objectName() == key) {
            action->setChecked(true);
        }
    }
}

} // namespace

void Principal::EstablecerPropiedadesUsuario(Session& session) {
    session_ = &session;
    CargarBarras();
    // The desktop's quit came while the toolbars' message waited: the session ends without showing.
    if (finEscritorio_) {
        return;
    }
    Qt::WindowState estado = Qt::WindowNoState;
    const db::Status status = restaurarDiseno(estado);
    disenoRestaurado_ = true;
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al cargar la "
                           "configuración del usuario. Compruebe la conexión con la base de "
                           "datos."),
            status);
    }
    if (finEscritorio_) {
        return;
    }
    if (estado == Qt::WindowMinimized) {
        showMinimized();
    } else if (estado == Qt::WindowMaximized) {
        showMaximized();
    } else {
        show();
    }
}

// A saved layout is applied column by column: a Null leaves its part of the window as it was, and every
// column that holds a value is applied all the same.
db::Status Principal::restaurarDiseno(Qt::WindowState& estado) {
    db::Recordset diseno;
    db::Status status = diseno.open(session_->cnnConexion, kLayoutQuery, {session_->strUsuario});
    if (!status.ok() || diseno.eof()) {
        return status;
    }
    if (diseno.value(QStringLiteral("USUNWID")).toDouble() <= 0) {
        const QRect area = screen()->availableGeometry();
        resize(twips(11385), twips(7560));
        move(area.x() + area.width() / 2 - frameGeometry().width() / 2,
             area.y() + area.height() / 2 - frameGeometry().height() / 2);
        return status;
    }
    const auto valor = [&diseno](int column, int actual) {
        const QVariant value = diseno.value(column);
        return value.isNull() ? actual : pixels(value);
    };
    switch (diseno.value(QStringLiteral("USUNEST")).toInt()) {
    case 1:
        estado = Qt::WindowMinimized;
        break;
    case 2:
        estado = Qt::WindowMaximized;
        break;
    default: {
        // The place and size of the window's inside, without the desktop's frame, as the save takes them:
        // the frame is not known before the window first shows, and a place that counted it would move
        // the window by the frame at every login.
        const QRect actual = geometry();
        setGeometry(valor(1, actual.x()), valor(0, actual.y()), valor(2, actual.width()),
                    valor(3, actual.height()));
        break;
    }
    }
    QList<BandaBarras::Banda> bandas = cbrBarra->bandas();
    QList<int> guardadas;
    for (int position = 0; position < 3; ++position) {
        if (const QVariant barra = diseno.value(8 + position); !barra.isNull()) {
            guardadas << barra.toInt();
        }
    }
    for (int position = 0; position < 3; ++position) {
        BandaBarras::Banda& banda = bandas[position];
        if (const QVariant barra = diseno.value(8 + position); !barra.isNull()) {
            banda.barra = barra.toInt();
        } else {
            // The band keeps its toolbar unless a saved place took it; then it takes one nobody holds.
            int libre = banda.barra;
            for (int numero = 1; guardadas.contains(libre) && numero <= 3; ++numero) {
                libre = numero;
            }
            banda.barra = libre;
            guardadas << libre;
        }
        banda.ancho = valor(5 + position, banda.ancho);
        if (const QVariant fila = diseno.value(10 + position); position > 0 && !fila.isNull()) {
            banda.nuevaFila = fila.toString() == QLatin1String("T");
        }
    }
    if (!cbrBarra->setBandas(bandas)) {
        return {db::errors::kInvalidArgument, QStringLiteral("La disposición de las barras no es válida.")};
    }
    if (const QVariant alineacion = diseno.value(QStringLiteral("USUNALI")); !alineacion.isNull()) {
        intAlineacion = alineacion.toInt();
        pulsar(cbrBarra->barra(3),
               intAlineacion == 1 ? QStringLiteral("ALI_IZQ") : QStringLiteral("ALI_SUP"));
    }
    const QVariant vista = diseno.value(QStringLiteral("USUNVIS"));
    if (!vista.isNull() && vista.toInt() >= 0 && vista.toInt() <= 2) {
        const std::array<QString, 3> keys = {QStringLiteral("VIS_ICO"), QStringLiteral("VIS_MOS"),
                                             QStringLiteral("VIS_LIS")};
        pulsar(cbrBarra->barra(3), keys[vista.toInt()]);
        aplicarVista(vista.toInt());
    }
    return status;
}

void Principal::GuardarPropiedadesUsuario() {
    for (int intento = 0; intento < kIntentosGuardado; ++intento) {
        db::TransactionGuard transaction(session_->cnnConexion);
        db::Recordset diseno;
        if (!diseno
                 .open(session_->cnnConexion, kLayoutQuery, {session_->strUsuario}, db::LockType::Optimistic)
                 .ok()) {
            return;
        }
        if (diseno.eof()) {
            return;
        }
        QList<std::pair<int, QVariant>> valores;
        if (!isMinimized() && !isMaximized()) {
            const QRect place = geometry();
            valores << std::pair(0, enTwips(place.y())) << std::pair(1, enTwips(place.x()))
                    << std::pair(2, enTwips(place.width())) << std::pair(3, enTwips(place.height()));
        }
        valores << std::pair(4, isMinimized() ? 1 : isMaximized() ? 2 : 0);
        const QList<BandaBarras::Banda> bandas = cbrBarra->bandas();
        for (int position = 0; position < 3; ++position) {
            valores << std::pair(5 + position, enTwips(bandas[position].ancho))
                    << std::pair(8 + position, bandas[position].barra);
            if (position > 0) {
                valores << std::pair(10 + position,
                                     bandas[position].nuevaFila ? QStringLiteral("T") : QStringLiteral("F"));
            }
        }
        valores << std::pair(13, intAlineacion) << std::pair(14, intVista);
        for (const auto& [campo, valor] : valores) {
            if (!diseno.setValue(campo, valor).ok()) {
                return;
            }
        }
        if (!diseno.update().ok()) {
            return;
        }
        const db::Status status = transaction.commit();
        if (!db::isLock(status)) {
            return;
        }
    }
}

} // namespace dovra
