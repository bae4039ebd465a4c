#pragma once
// The dialog "Was ist neu" with the release notes, the line with the app's
// version, and the update dialogs of the self-update.

#include "server/update_check.h"
#include "ui/interaction.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

struct ReleaseNote {
    QString date;
    QString version;
    QStringList local;
    QStringList league;
};

// Newest first.
const QList<ReleaseNote> &releaseNotes();
// "Quillon 0.2.18 (Build 29)", or "Quillon" while the version is unknown.
QString appVersionText();

// Through a screen's interaction: opens "Was ist neu"; with an update, its
// row offers "Aktualisieren".
QCoro::Task<> showAppInfo(QPointer<Interaction> ui, std::optional<AppUpdate> update);
// "Update verfügbar": "Später" postpones the build, "Jetzt aktualisieren"
// starts the installation without waiting for it.
QCoro::Task<> showUpdateDialog(QPointer<Interaction> ui, AppUpdate update);
// Downloads and starts the installer with its progress dialog; a failure is
// shown as a message while the screen is still there.
QCoro::Task<> installWindowsUpdate(QPointer<Interaction> ui, AppUpdate update);

// For the views: the version line and the release notes.
class AppInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QVariantList notes READ notes CONSTANT)
public:
    explicit AppInfo(QObject *parent = nullptr) : QObject(parent) {}
    QString versionText() const { return appVersionText(); }
    // Each entry: version, date, local, league.
    QVariantList notes() const;
};
