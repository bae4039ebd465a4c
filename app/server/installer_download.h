#pragma once
// The download of an installer that the update feed offers, with its checks,
// its start and the installer's switches.

#include "update_check.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

// The installer's switches; "/CURRENTUSER" when the program lies below
// LOCALAPPDATA (compared without regard to letter case).
QStringList windowsInstallerArgs(const QString &programPath, const std::optional<QString> &localAppData);

// One download of an installer: streams it into the temporary folder, shows
// its progress, checks its length, its "MZ" header and its code signature,
// starts it with its switches and ends the app. Nothing downloaded is ever
// started unchecked.
class InstallerDownload : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Ein Download entsteht mit seinem Update.")
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(bool hasFraction READ hasFraction NOTIFY progressChanged)
    Q_PROPERTY(double fraction READ fractionOrZero NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
public:
    enum class Outcome { Started, Cancelled, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString failure; // the text after "Update fehlgeschlagen: "
    };

    explicit InstallerDownload(AppUpdate update = {}, QObject *parent = nullptr);
    ~InstallerDownload() override;

    // The whole way from the request to the started installer.
    QCoro::Task<Result> run();
    // The cancel mark: the transfer stops at the next chunk.
    Q_INVOKABLE void cancel();
    bool cancelled() const { return m_cancelled; }

    std::optional<double> fraction() const { return m_fraction; }
    bool hasFraction() const { return m_fraction.has_value(); }
    double fractionOrZero() const { return m_fraction.value_or(0.0); }
    // "Verbindung …" until a fraction is known, then "42 %".
    QString progressText() const;
    const AppUpdate &update() const { return m_update; }
    QString version() const { return m_update.version; }
    // "<temp>/Quillon-Setup-<build>.exe"
    QString targetPath() const;

Q_SIGNALS:
    void progressChanged();
    void chunk(); // every chunk written, for watchers
    void finished(); // the run is over, whatever its outcome

private:
    QCoro::Task<Result> download();
    Result check();
    void setFraction(std::optional<double> fraction);

    AppUpdate m_update;
    std::unique_ptr<QNetworkAccessManager> m_client;
    std::optional<double> m_fraction;
    bool m_cancelled = false;
};
