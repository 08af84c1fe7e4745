#pragma once

#include <foundation/ayudas.h>

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace dovra::test {

// Stands in for the help viewer while it lives: records the help key of every page asked for and the
// tab of every contents or search request. Its viewers are empty windows, gone with it.
class AyudaRegistrada {
public:
    AyudaRegistrada() {
        Ayudas::setFabricaVisor([this]() -> Ayudas::VisorAyuda* {
            auto* visor = new Visor(*this);
            visores_ << visor;
            return visor;
        });
    }
    ~AyudaRegistrada() {
        Ayudas::setFabricaVisor({});
        for (const QPointer<Visor>& visor : visores_) {
            delete visor.data();
        }
    }
    AyudaRegistrada(const AyudaRegistrada&) = delete;
    AyudaRegistrada& operator=(const AyudaRegistrada&) = delete;

    QStringList claves;
    QList<int> estados;

private:
    class Visor final : public QDialog, public Ayudas::VisorAyuda {
    public:
        explicit Visor(AyudaRegistrada& registro) : registro_(registro) {
            setObjectName(QStringLiteral("Ayuda"));
            setAttribute(Qt::WA_DeleteOnClose);
        }
        QDialog& ventana() override { return *this; }
        void setEstado(int intEstado) override { registro_.estados << intEstado; }
        void CargarTema(const QString& strFunc) override { registro_.claves << strFunc; }

    private:
        AyudaRegistrada& registro_;
    };

    QList<QPointer<Visor>> visores_;
};

} // namespace dovra::test
