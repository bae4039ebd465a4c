/*
 * Keeps the training records as entries in the preferences store. Loads and writes first obtain
 * the store through a helper that turns a failed opening into a log line and a null pointer, on
 * which loads yield none and writes do nothing. Loaded values have to pass a range check before a
 * screen sees them, and a PreferencesError during a write ends in the log instead of reaching the
 * training.
 */
#include "training_records.h"

#include "core/clock.h"
#include "core/preference_keys.h"
#include "core/preferences.h"
#include "core/start_log.h"

#include <climits>

namespace {

// The store, or none when it cannot be opened.
QCoro::Task<Preferences *> store() {
    try {
        co_return co_await Preferences::obtain();
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Trainingsrekorde: ") + e.message());
    }
    co_return nullptr;
}

// The values a training can end with: a 121 target from 121 on (a target
// above 170 is checked in two or three visits), and a Bob's 27 record is a
// final score of 1 to 1437. Anything else was never written by a training
// and reads as no record.
bool possible(const QString &kind, qint64 value) {
    // The stored value has 64 bits; the INT_MAX limit is what lets loadRecord narrow it to int
    // without loss.
    if (kind == QLatin1String("121")) return value >= 121 && value <= INT_MAX;
    if (kind == QLatin1String("bobs27")) return value >= 1 && value <= 1437;
    return value >= INT_MIN && value <= INT_MAX;
}

void logWriteFailure(const QString &key, const QString &message) {
    StartLog::write(QStringLiteral("Trainingsrekord „") + key + QStringLiteral("“ nicht gespeichert: ") + message);
}

QCoro::Task<> writeInt(QString key, std::optional<int> value) {
    Preferences *prefs = co_await store();
    if (!prefs) co_return;
    try {
        if (value) co_await prefs->setInt(key, *value);
        else co_await prefs->remove(key);
    } catch (const PreferencesError &e) {
        logWriteFailure(key, e.message());
    }
}

} // namespace

namespace TrainingRecords {

QString dayStamp() {
    const QDate d = Clock::today();
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
}

QCoro::Task<std::optional<int>> loadRecord(QString kind) {
    Preferences *prefs = co_await store();
    if (!prefs) co_return std::nullopt;
    const auto value = prefs->getInt(PrefKeys::trainingRecord(kind));
    if (!value || !possible(kind, *value)) co_return std::nullopt;
    co_return int(*value);
}

QCoro::Task<std::optional<int>> loadTodayBest() {
    Preferences *prefs = co_await store();
    if (!prefs) co_return std::nullopt;
    const auto text = prefs->getText(PrefKeys::today121);
    // The colon closes the date: without it, the stamp "2025-3-1" would also match a text written
    // on "2025-3-12".
    const QString prefix = dayStamp() + QLatin1Char(':');
    if (!text || !text->startsWith(prefix)) co_return std::nullopt;
    bool ok = false;
    const int value = text->mid(prefix.size()).toInt(&ok);
    // From "2025-3-7:141" the number 141 remains. Text that is no number or overflows an int
    // clears ok, and 120 fails the range check.
    if (!ok || !possible(QStringLiteral("121"), value)) co_return std::nullopt;
    co_return value;
}

QCoro::Task<> writeRecord(std::optional<int> value) { co_await writeInt(PrefKeys::record121, value); }

QCoro::Task<> writeTodayBest(std::optional<int> value) {
    Preferences *prefs = co_await store();
    if (!prefs) co_return;
    try {
        // Since the date is part of the value, an old best needs no clean-up: loadTodayBest
        // ignores it and the next write replaces it.
        if (value) co_await prefs->setText(PrefKeys::today121, dayStamp() + QLatin1Char(':') + QString::number(*value));
        else co_await prefs->remove(PrefKeys::today121);
    } catch (const PreferencesError &e) {
        logWriteFailure(PrefKeys::today121, e.message());
    }
}

QCoro::Task<bool> saveRecord(int score) {
    const auto stored = co_await loadRecord(QStringLiteral("bobs27"));
    // A tie keeps the stored record: with 300 stored, 300 yields false and 301 is written. A
    // missing or impossible stored value never blocks a score. True means that the score won the
    // comparison; a failed write is only logged.
    if (stored && *stored >= score) co_return false;
    co_await writeInt(PrefKeys::recordBobs27, score);
    co_return true;
}

} // namespace TrainingRecords
