#pragma once
// The best results of the 121 and Bob's 27 trainings on this device, kept in
// the preferences store: the highest 121 target ever checked, the highest one
// checked today, and the highest Bob's 27 score that did not go below 0.
// A value that cannot be read gives none (the screens show "–"); a write that
// fails is written to the start log and the training goes on.

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace TrainingRecords {

// The clock's local date as "<year>-<month>-<day>" without zero padding ("2025-3-7").
QString dayStamp();

// The int under "record_" + kind ("121" or "bobs27").
QCoro::Task<std::optional<int>> loadRecord(QString kind);
// Today's best 121 target; a value of another day counts as none.
QCoro::Task<std::optional<int>> loadTodayBest();
// Stores the 121 record, or removes it for none.
QCoro::Task<> writeRecord(std::optional<int> value);
// Stores today's best 121 target with today's date, or removes it for none.
QCoro::Task<> writeTodayBest(std::optional<int> value);
// Stores a Bob's 27 score when it beats the stored one; yields whether it did.
QCoro::Task<bool> saveRecord(int score);

} // namespace TrainingRecords
