#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

namespace dovra {

// A date picker with a tick box, as the cards show their optional dates: unticked it holds no date, and
// ticking it offers the date it shows (today's until another is chosen).
class FechaOpcional final : public QWidget {
    Q_OBJECT
public:
    FechaOpcional(QWidget* parent, const QString& name);

    // A null date while unticked.
    QDate fecha() const;
    // A null date unticks the box and leaves the date shown as it was.
    void setFecha(const QDate& fecha);

    QCheckBox* marca() const { return marca_; }
    QDateEdit* editor() const { return editor_; }

private:
    QCheckBox* marca_;
    QDateEdit* editor_;
};

} // namespace dovra
