#pragma once
// The key-value preferences store of this user: typed values (text, bool,
// integer, list of texts) kept in one file in the app's data folder.
//
// Each value is kept with its type, so a value of another type under a key
// reads as absent for the getter of the expected type and the caller falls
// back to its default.
//
// A damaged file is never written over: it is put aside beside the store
// (or, when that fails, left alone and never written), and a new file takes
// every entry that can still be read whole; the rest falls back to its
// default. Whenever the store lets the user down, StoreNotice holds the
// German text the window shows about it.
//
// Reads come from memory. The file is written on a thread of the store's
// own, in the order the writes were made; writes made while the disk is busy
// reach it together. Writes the disk refuses (it is full, say) fail as they
// are made, and are written again every `retryMs` until the file takes them;
// the notice says so meanwhile and goes once the file holds everything.

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

class ClockTimer;
class QSettings;
class StoreWriter;
struct WriteOutcome;

// A failure to read or write the store. The message is German and can be shown.
class PreferencesError : public std::runtime_error {
public:
    explicit PreferencesError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The notice that settings are not kept as they should be: a damaged store
// put aside, or writes that fail. Each text is raised once until its trouble
// is over, so a store that refuses every write makes one notice, not one per
// setting.
class StoreNotice : public QObject {
    Q_OBJECT
public:
    static StoreNotice *instance();
    QString text() const { return m_text; } // empty while there is nothing to say
    void raise(const QString &text);
    // The trouble the text tells of is over: it goes, and may be raised anew.
    void withdraw(const QString &text);
    void dismiss(); // the text goes; it does not come back while its trouble lasts
    static void resetForTests();

Q_SIGNALS:
    void changed();

private:
    StoreNotice() = default;
    QString m_text;
    QStringList m_raised;
};

class Preferences : public QObject {
    Q_OBJECT
public:
    // The one store of the process. Fails with PreferencesError when there is
    // no data folder at all.
    static QCoro::Task<Preferences *> obtain();
    static Preferences *instance(); // synchronous form of obtain(); throws likewise

    // For tests: forget the open store (the next obtain() opens the file anew),
    // and hold every obtain() back until released, to imitate a slow store.
    static void resetForTests();
    static void holdObtainForTests(bool held);

    // Far above anything the app writes. A larger file counts as damaged; a
    // longer value reads as absent.
    static constexpr qint64 maxFileSize = 8 * 1024 * 1024;
    static constexpr qsizetype maxValueLength = 1024 * 1024;
    static constexpr int retryMs = 3000;

    explicit Preferences(const QString &filePath, QObject *parent = nullptr);
    ~Preferences() override;

    QString filePath() const { return m_path; }
    // False when the file is damaged and could not be put aside; reads then
    // give nothing and writes fail, so that it is never written over.
    bool readable() const { return m_readable; }
    // Where a damaged file was put aside at opening; empty when none was.
    QString keptAside() const { return m_keptAside; }

    QStringList keys() const;
    bool contains(const QString &key) const;

    std::optional<QString> getText(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<QStringList> getTextList(const QString &key) const;

    // Each write reaches the file before the task completes.
    QCoro::Task<> setText(QString key, QString value);
    QCoro::Task<> setBool(QString key, bool value);
    QCoro::Task<> setInt(QString key, qint64 value);
    QCoro::Task<> remove(QString key);

    // The synchronous forms of the writes above: they wait for the disk.
    void writeText(const QString &key, const QString &value);
    void writeBool(const QString &key, bool value);
    void writeInt(const QString &key, qint64 value);
    void writeTextList(const QString &key, const QStringList &value);
    void removeKey(const QString &key);

    // Writes that do not hold the caller up while the disk works: the value
    // reads back at once, and the task completes once it is in the file (or
    // fails as the writes above do).
    QCoro::Task<> writeTextInBackground(QString key, QString value);
    // Several values, written in the order given and reaching the file together.
    QCoro::Task<> writeBoolsInBackground(QList<std::pair<QString, bool>> values);
    QCoro::Task<> removeKeyInBackground(QString key);

private:
    void open();
    // Puts the damaged file aside and starts a new one with the entry lines
    // that are whole; `lost` names what could not be read.
    void putAside(const QString &damage, const QByteArray &entries, QStringList lost);
    void store(const QString &key, const QString &encoded);
    QCoro::Task<> storeInBackground(QString key, QString encoded);
    QCoro::Task<> storeInBackground(QList<std::pair<QString, QString>> changes);
    std::optional<QString> raw(const QString &key) const;
    [[noreturn]] static void failed();
    // The store's thread has news of the file: the notice and the retries follow it.
    void noteOutcome(const WriteOutcome &outcome);

    QString m_path;
    std::unique_ptr<QSettings> m_settings; // only until the writer takes it over
    std::unique_ptr<StoreWriter> m_writer;
    QHash<QString, QVariant> m_values;
    bool m_readable = true;
    QString m_keptAside;
    ClockTimer *m_retry = nullptr;
    quint64 m_outcomeSerial = 0;
};
