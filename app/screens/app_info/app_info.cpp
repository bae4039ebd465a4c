#include "app_info.h"

#include "core/tasks.h"
#include "server/installer_download.h"

#include <QPointer>
#include <QUrl>

const QList<ReleaseNote> &releaseNotes() {
    static const QList<ReleaseNote> notes{
        {QStringLiteral("20.11.2026"),
         QStringLiteral("0.2.18"),
         {QStringLiteral("Caller: Ansagen mit Punktzahl, Rest und „Game Shot“, ohne Internet (Einstellungen → Eingabe)")},
         {QStringLiteral("Neue Adresse: ") + QUrl(UpdateSettings::siteUrl()).host()}},
    };
    return notes;
}

QString appVersionText() {
    const QString version = UpdateSettings::installedVersion();
    const QString build = UpdateSettings::installedBuild();
    if (version.isEmpty() || build.isEmpty()) return QStringLiteral("Quillon");
    return QStringLiteral("Quillon ") + version + QStringLiteral(" (Build ") + build + QLatin1Char(')');
}

QVariantList AppInfo::notes() const {
    QVariantList out;
    for (const ReleaseNote &n : releaseNotes())
        out.append(QVariantMap{{QStringLiteral("version"), n.version},
                               {QStringLiteral("date"), n.date},
                               {QStringLiteral("local"), n.local},
                               {QStringLiteral("league"), n.league}});
    return out;
}

QCoro::Task<> showAppInfo(QPointer<Interaction> ui, std::optional<AppUpdate> update) {
    if (!ui) co_return;
    const QVariantMap properties{{QStringLiteral("updateVersion"), update ? update->version : QString()}};
    const QString file = QStringLiteral("AppInfoDialog.qml");
    const auto answer = co_await ui->dialog(file, properties);
    // "Aktualisieren": the same installation as the update dialog's.
    if (ui && update && answer && answer->toString() == QLatin1String("update")) detach(installWindowsUpdate(ui, *update));
}

QCoro::Task<> showUpdateDialog(QPointer<Interaction> ui, AppUpdate update) {
    if (!ui) co_return;
    const QVariantMap properties{{QStringLiteral("version"), update.version}, {QStringLiteral("notes"), update.notes}};
    const QString file = QStringLiteral("UpdateDialog.qml");
    const auto answer = co_await ui->dialog(file, properties);
    if (!answer) co_return;
    if (answer->toString() == QLatin1String("later"))
        postponeUpdate(update);
    else if (answer->toString() == QLatin1String("install") && ui)
        detach(installWindowsUpdate(ui, update));
}

QCoro::Task<> installWindowsUpdate(QPointer<Interaction> ui, AppUpdate update) {
    if (!ui) co_return;
    auto *download = new InstallerDownload(update);
    // The progress dialog stands over everything and closes itself at the end.
    const QVariantMap properties{{QStringLiteral("download"), QVariant::fromValue(download)}};
    QCoro::Task<std::optional<QVariant>> dialog = ui->dialog(QStringLiteral("UpdateProgressDialog.qml"), properties);
    const InstallerDownload::Result result = co_await download->run();
    // The dialog closes itself at the end of the run; the download outlives it.
    co_await std::move(dialog);
    download->deleteLater();
    if (result.outcome != InstallerDownload::Outcome::Failed || !ui) co_return;
    ui->toast(QStringLiteral("Update fehlgeschlagen: ") + result.failure);
}
