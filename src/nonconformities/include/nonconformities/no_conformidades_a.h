#pragma once

#include <nonconformities/datos_auditoria.h>

#include <reports/entry_window.h>

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace dovra {

struct Session;

// "No conformidades auditorías": one new audit non-conformity, a KALINC row of kind 4 numbered from the
// non-conformity counter by its first committed save and saved again in place after that. It makes a
// numbered non-conformity directly, so it opens only for a user with the write grant of its
// functionality. Several may be open at once; each owns its own sheet report.
class NoConformidadesA final : public EntryWindow {
    Q_OBJECT
public:
    // A new window, loaded and shown; nothing without the write grant (the user is told) or when no pooled
    // connection can be had.
    static NoConformidadesA* Abrir(Session& session);

    explicit NoConformidadesA(Session& session);
    ~NoConformidadesA() override;

    // What the fields hold now.
    DatosAuditoria::NoConformidadAuditoria Datos() const;

    // The sheet "ALTA DE NO CONFORMIDAD DE AUDITORÍA" of what the window shows, saved or not.
    void DibujarInforme(reports::Imprimir& imp) override;

    QLineEdit* TxtCodigo = nullptr;
    QDateEdit* dtpFAlta = nullptr;
    QLineEdit* TxtDetector = nullptr;
    QComboBox* TxtOrigen = nullptr;
    QComboBox* TxtGravedad = nullptr;
    QPlainTextEdit* TxtDescripcion = nullptr;

private:
    void addFields();
    void addController();

    // The sheet (no_conformidades_a_excel.cpp).
    void ImportarExcel();
    void ExportarExcel();

    qint32 numero_ = 0; // the number of the save under way; kept once a save of it has committed
};

} // namespace dovra
