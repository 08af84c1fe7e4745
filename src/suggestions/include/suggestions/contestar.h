#pragma once

#include <reports/entry_window.h>

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace dovra {

struct Session;

// "Detalle de sugerencia": one saved suggestion shown read-only, with its answer and delivery to record.
// Locked without the write grant of the follow-up list. Several may be open at once, each on the number
// it was opened with, each owning its own sheet report.
class Contestar final : public EntryWindow {
    Q_OBJECT
public:
    // A new dialog on the suggestion, loaded and shown; nothing when no pooled connection can be had.
    static Contestar* Abrir(Session& session, qint32 numero, QWidget* over);

    Contestar(Session& session, qint32 numero);
    ~Contestar() override;

    bool Cargar() override;
    qint32 numero() const { return numero_; }

    // The sheet "SUGERENCIA".
    void DibujarInforme(reports::Imprimir& imp) override;

    QLineEdit* TxtCodigo = nullptr;
    QLineEdit* TxtFAlta = nullptr;
    QLineEdit* TxtAutor = nullptr;
    QLineEdit* TxtDestinatario1 = nullptr;
    QLineEdit* TxtDestinatario2 = nullptr;
    QLineEdit* TxtDestinatario3 = nullptr;
    QPlainTextEdit* TxtDescripcion = nullptr;
    QCheckBox* ChkContestada = nullptr;
    QLabel* LabFContesta = nullptr;
    QDateEdit* dtpFContesta = nullptr;
    QLabel* LabContestadaPor = nullptr;
    QPlainTextEdit* TxtContestadaPor = nullptr;
    QCheckBox* ChkEntregado = nullptr;
    QLabel* LabFEntrega = nullptr;
    QDateEdit* dtpFEntrega = nullptr;

private:
    void addShownFields();
    void addAnswerFields();
    void addController();
    void LeerSugerencia(bool encontrada);
    void MostrarContestacion(bool visible);
    void MostrarEntrega(bool visible);

    qint32 numero_;
};

} // namespace dovra
