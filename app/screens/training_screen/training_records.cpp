#include "training_records.h"

#include "core/preference_keys.h"
#include "core/preferences.h"
#include "core/start_log.h"

#include <climits>

namespace {

std::optional<QDate> s_today;

QDate today() { return s_today.value_or(QDate::currentDate()); }

// The store, or none when it cannot be opened.
QCoro::Task<Preferences *> store() {
    try {
        co_return co_await Preferences::obtain();
    } catch (const PreferencesError &e) {
        StartLog::write(QStringLiteral("Trainingsrekorde: ") + e.message());
    }
    co_return nullptr;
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

void setTodayForTests(std::optional<QDate> date) { s_today = date; }

QString dayStamp() {
    const QDate d = today();
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
}

QCoro::Task<std::optional<int>> loadRecord(QString kind) {
    Preferences *prefs = co_await store();
    if (!prefs) co_return std::nullopt;
    const auto value = prefs->getInt(PrefKeys::trainingRecord(kind));
    if (!value || *value < INT_MIN || *value > INT_MAX) co_return std::nullopt;
    co_return int(*value);
}

QCoro::Task<std::optional<int>> loadTodayBest() {
    Preferences *prefs = co_await store();
    if (!prefs) co_return std::nullopt;
    const auto text = prefs->getText(PrefKeys::today121);
    const QString prefix = dayStamp() + QLatin1Char(':');
    if (!text || !text->startsWith(prefix)) co_return std::nullopt;
    bool ok = false;
    const int value = text->mid(prefix.size()).toInt(&ok);
    if (!ok) co_return std::nullopt;
    co_return value;
}

QCoro::Task<> writeRecord(std::optional<int> value) { co_await writeInt(PrefKeys::record121, value); }

QCoro::Task<> writeTodayBest(std::optional<int> value) {
    Preferences *prefs = co_await store();
    if (!prefs) co_return;
    try {
        if (value) co_await prefs->setText(PrefKeys::today121, dayStamp() + QLatin1Char(':') + QString::number(*value));
        else co_await prefs->remove(PrefKeys::today121);
    } catch (const PreferencesError &e) {
        logWriteFailure(PrefKeys::today121, e.message());
    }
}

QCoro::Task<bool> saveRecord(int score) {
    const auto stored = co_await loadRecord(QStringLiteral("bobs27"));
    if (stored && *stored >= score) co_return false;
    co_await writeInt(PrefKeys::recordBobs27, score);
    co_return true;
}

} // namespace TrainingRecords
