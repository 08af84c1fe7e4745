#pragma once

#include <agenda/anotacion.h>
#include <agenda_views/agenda_ocurrencias.h>

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QIcon>
#include <QStringList>
#include <vector>

namespace dovra::Agenda {

// The time grid of the week and month views: one column per day of the period, one row per time of day
// at which an annotation falls, and as many rows for a time as the busiest day of the period has
// annotations at that minute. Each filled cell shows the annotation's category picture and description
// and keeps its code. The rows are laid out once per fill from a count per minute and day, and each
// occurrence's row is computed from it: nothing is searched.
class RejillaAgenda final : public QAbstractTableModel {
public:
    static constexpr int kCodeRole = Qt::UserRole; // the annotation of a cell, 0 for none

    explicit RejillaAgenda(QObject* parent = nullptr);

    // The period's first day and the header of each day column; a column with an empty header is a day
    // the period does not have (the month view's columns past the month's end) and stays empty.
    void setDays(const QDate& first, QStringList headers);
    // Lays the occurrences out, in the order given: at one minute of one day they fill that minute's
    // rows from the top. pictures: CATNICO by category code. Without occurrences the grid holds one blank
    // row without a time.
    void fill(const std::vector<Anotacion>& anotaciones, const std::vector<Occurrence>& ocurrencias,
              const QHash<qint32, int>& pictures);

    qint32 code(int row, int column) const;
    QString timeLabel(int row) const;
    QDate first() const { return first_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Cell {
        qint32 code = 0;
        int picture = 0;
        QString text;
    };
    const Cell& cell(int row, int column) const;
    QIcon icon(int picture) const;

    QDate first_;
    QStringList headers_;
    std::vector<int> minutes_; // the minute of the day of each row; -1 for the blank row
    std::vector<Cell> cells_;  // row by row
    mutable QHash<int, QIcon> icons_;
};

// "HH:MM" of a minute of the day.
QString TextoHora(int minuto);

} // namespace dovra::Agenda
