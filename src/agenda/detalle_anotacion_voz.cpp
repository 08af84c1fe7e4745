// The annotation editor's voice note: the recorder under the button column, the note read with the record
// and stored in MENVOZ inside the save that writes the annotation.
#include <agenda/detalle_anotacion.h>

#include <agenda/imagenes_agenda.h>

#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/key_counters.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <messaging/datos_mensajes.h>
#include <messaging/grabadora_voz.h>
#include <messaging/nota_voz.h>

#include <QLabel>
#include <QPushButton>

namespace dovra::Agenda {
namespace {

const QString kSinEntrada =
    QStringLiteral("Error de grabación. No se ha encontrado ningún dispositivo de audio para grabar el "
                   "mensaje de voz. La anotación puede grabarse igualmente.");
const QString kErrorClaveVoz = DatabaseTexts::saveFailure();

} // namespace

void DetalleAnotacion::addVoz() {
    nota_ = new Mensajeria::NotaVoz(this);
    grabadora = new Mensajeria::GrabadoraVoz(this, *nota_, kSinEntrada);
    grabadora->move(twipsRect(7560, 5520, 0, 0).topLeft());
    imgVoz = new QLabel(this);
    imgVoz->setObjectName(QStringLiteral("imgVoz"));
    imgVoz->setPixmap(QPixmap(ImagenesAgenda::Boton("voz")));
    imgVoz->setToolTip(QStringLiteral(" La anotación tiene un mensaje de voz "));
    imgVoz->setGeometry(twipsRect(7560, 5040, 375, 375));
    imgVoz->setScaledContents(true);
    imgVoz->hide();
    connect(grabadora, &Mensajeria::GrabadoraVoz::grabacionIniciada, this, [this] {
        booVozModificada_ = true;
        imgVoz->show();
        controller_->setModified();
    });
}

// The note of the record just read. A recording that is gone or cannot be played opens as no note: the
// annotation itself is still shown and can be saved. One that cannot be read is reported as well.
void DetalleAnotacion::CargarVoz(qint32 voz) {
    booVozModificada_ = false;
    vozNueva_ = 0;
    QByteArray bytes;
    const db::Status status =
        voz > 0 ? Mensajeria::LeerVoz(controller_->connection(), voz, bytes) : db::Status::success();
    const bool cargada = voz > 0 && status.ok() && !bytes.isEmpty() && nota_->Cargar(bytes);
    if (!cargada) {
        nota_->Vaciar();
    }
    imgVoz->setVisible(cargada);
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, DatabaseTexts::tableAccessFailure(), status);
    }
}

// A first recording's row gets its key before the save begins, so that a counter that gives no key stops the
// save before anything is written.
bool DetalleAnotacion::TomarClaveVoz() {
    if (!booVozModificada_ || guardada_.voz > 0 || vozNueva_ > 0) {
        return true;
    }
    const Conexion::TakenKey clave =
        Conexion::ObtenerClaveTecnica(session_.cnnConexion, QStringLiteral("MENVOZ"));
    if (!clave.ok()) {
        if (!Ficheros::MostrarFalloContador(this, clave.status())) {
            db::Recordset ninguno;
            Ficheros::MostrarErrorRegistro(this, ninguno, true, kErrorClaveVoz, clave.status());
        }
        return false;
    }
    vozNueva_ = clave.value();
    return true;
}

// Inside the save, on the window's connection: the recording goes into the annotation's row of MENVOZ, so
// it is committed or rolled back together with the annotation.
db::Status DetalleAnotacion::GuardarVoz(qint32& voz) {
    voz = 0; // without a recording the stored note stays as it is
    if (!booVozModificada_) {
        return {};
    }
    voz = guardada_.voz > 0 ? guardada_.voz : vozNueva_;
    if (nota_->grabando()) {
        nota_->Detener();
    }
    return Mensajeria::GrabarVoz(controller_->connection(), nota_->Bytes(), voz);
}

} // namespace dovra::Agenda
