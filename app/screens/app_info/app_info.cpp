/*
 * Supplies the release notes and the version line to the views and runs the dialogs that lead to a
 * self-update. AppInfo::notes turns the static list into maps for QML, while appVersionText reads
 * the installed version and build from UpdateSettings. showAppInfo and showUpdateDialog wait for
 * the user's answer and then detach installWindowsUpdate, which runs the download beside its
 * progress dialog. The coroutines take the Interaction as a QPointer by value, so the pointer
 * lives in the coroutine frame and turns null if the object is deleted during a wait.
 */
#include "app_info.h"

#include "core/tasks.h"
#include "server/installer_download.h"

#include <QPointer>
#include <QUrl>

const QList<ReleaseNote> &releaseNotes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers. Nothing sorts the list: a new release has to be put at the top to keep
    // the newest first. The host in the first entry is read from siteUrl during that first call
    // and isn't refreshed later.
    static const QList<ReleaseNote> notes{
        {QStringLiteral("20.11.2026"),
         QStringLiteral("0.2.18"),
         {QStringLiteral("Caller: Ansagen mit Punktzahl, Rest und „Game Shot“, ohne Internet (Einstellungen → Eingabe)")},
         {QStringLiteral("Neue Adresse: ") + QUrl(UpdateSettings::siteUrl()).host()}},
        {QStringLiteral("30.10.2026"),
         QStringLiteral("0.2.17"),
         {QStringLiteral("Computergegner: Wurftempo schnell, normal oder langsam (Einstellungen → Computer)")},
         {QStringLiteral("Passwort ändern und „Überall abmelden“ im Menü des Adminbereichs")}},
        {QStringLiteral("09.10.2026"),
         QStringLiteral("0.2.16"),
         {},
         {QStringLiteral("Turnier: Neun-Dart-Shootout am Board"),
          QStringLiteral("Verwaltung im Browser: die Adresse der Webverwaltung zum Öffnen oder Kopieren")}},
        {QStringLiteral("18.09.2026"),
         QStringLiteral("0.2.15"),
         {QStringLiteral("121 – Finish-Training und Bob's 27 – Doppel-Training, jeweils mit Rekord")},
         {}},
        {QStringLiteral("28.08.2026"),
         QStringLiteral("0.2.14"),
         {QStringLiteral("X01 mit Handicap: jeder Spieler mit eigener Startpunktzahl")},
         {QStringLiteral("Training im Verein: Spiele frei anlegen, Einzel und Doppel (Bereich „Training“)")}},
        {QStringLiteral("07.08.2026"),
         QStringLiteral("0.2.13"),
         {},
         {QStringLiteral("Turnier: Kratzer-Runden am Board – ein Leg, der höchste Rest bekommt einen Kratzer"),
          QStringLiteral("Turnierliste und Turnierboard laden sich alle paar Sekunden neu")}},
        {QStringLiteral("10.07.2026"),
         QStringLiteral("0.2.12"),
         {QStringLiteral("Half-It / Split Score als Trainingsspiel")},
         {QStringLiteral("Spielort wählen, wenn der Verein an mehreren Orten spielt (Board wählen)")}},
        {QStringLiteral("19.06.2026"),
         QStringLiteral("0.2.11"),
         {QStringLiteral("Tastatur: Rest, Finish, Spielerwechsel und Rückgängig frei belegen (Einstellungen → Tastatur)"),
          QStringLiteral("Feste Punktzahlen auf einzelne Tasten legen")},
         {}},
        {QStringLiteral("29.05.2026"),
         QStringLiteral("0.2.10"),
         {},
         {QStringLiteral("Vereinsverwaltung: Mannschaften, Kader und Spieler anlegen und bearbeiten"),
          QStringLiteral("Boards je Mannschaft festlegen")}},
        {QStringLiteral("08.05.2026"),
         QStringLiteral("0.2.9"),
         {QStringLiteral("Schnellwahl: eigene Punktzahlen für die Schnelltasten (Einstellungen → Schnellwahl)")},
         {QStringLiteral("Live-Ticker: laufende Begegnungen mit Zwischenstand")}},
        {QStringLiteral("17.04.2026"),
         QStringLiteral("0.2.8"),
         {},
         {QStringLiteral("Ligen: Tabelle, Spielplan und Statistik, Lieblingsligen oben")}},
        {QStringLiteral("27.03.2026"),
         QStringLiteral("0.2.7"),
         {QStringLiteral("Eingabe Dart für Dart (Einstellungen → Eingabe)"),
          QStringLiteral("Farben: dunkel, blau oder hell (Einstellungen → Farben)")},
         {}},
        {QStringLiteral("06.03.2026"),
         QStringLiteral("0.2.6"),
         {},
         {QStringLiteral("Ohne Verbindung weiterspielen: die Aufnahmen bleiben auf dem Gerät und werden nachgereicht")}},
        {QStringLiteral("13.02.2026"),
         QStringLiteral("0.2.5"),
         {QStringLiteral("Computergegner in fünf Stärken, von Kreisklassen-Kalle bis Bundesliga-Bruno")},
         {}},
        {QStringLiteral("23.01.2026"),
         QStringLiteral("0.2.4"),
         {QStringLiteral("Statistik nach dem Spiel: Averages, Aufnahmen ab 60, 100, 140 und 171, Checkouts")},
         {QStringLiteral("Highlights im Spielbericht: Maximum, High Finish und Short Leg")}},
        {QStringLiteral("19.12.2025"),
         QStringLiteral("0.2.3"),
         {QStringLiteral("Checkout-Weg über dem Ziffernblock (Einstellungen → Eingabe)")},
         {QStringLiteral("„Ergebnis direkt eintragen“ für Spiele, die nicht am Board liefen")}},
        {QStringLiteral("28.11.2025"),
         QStringLiteral("0.2.2"),
         {},
         {QStringLiteral("Boardbereich: das Gerät wartet auf das nächste Spiel seines Boards und startet es nach dem Ausbullen")}},
        {QStringLiteral("07.11.2025"),
         QStringLiteral("0.2.1"),
         {QStringLiteral("X01 von 101 bis 1001 auf diesem Gerät, mit Double Out oder ohne")},
         {QStringLiteral("Spielberichte: Aufstellungen, Boards zuweisen und Ergebnisse"),
          QStringLiteral("Anmeldung mit Benutzername oder E-Mail, auf Wunsch gespeichert")}},
    };
    return notes;
}

QString appVersionText() {
    const QString version = UpdateSettings::installedVersion();
    const QString build = UpdateSettings::installedBuild();
    // One missing half drops both: a version without a build gives the bare name instead of a line
    // with empty brackets.
    if (version.isEmpty() || build.isEmpty()) return QStringLiteral("Quillon");
    return QStringLiteral("Quillon ") + version + QStringLiteral(" (Build ") + build + QLatin1Char(')');
}

QVariantList AppInfo::notes() const {
    QVariantList out;
    // The keys are the names the view reads, so renaming one here means renaming it in the QML as
    // well. A release with nothing for one of the two groups hands over an empty list, not a
    // missing key.
    for (const ReleaseNote &n : releaseNotes())
        out.append(QVariantMap{{QStringLiteral("version"), n.version},
                               {QStringLiteral("date"), n.date},
                               {QStringLiteral("local"), n.local},
                               {QStringLiteral("league"), n.league}});
    return out;
}

QCoro::Task<> showAppInfo(QPointer<Interaction> ui, std::optional<AppUpdate> update) {
    if (!ui) co_return;
    // Without an update the dialog gets an empty version string, since the property is set in
    // either case.
    const QVariantMap properties{{QStringLiteral("updateVersion"), update ? update->version : QString()}};
    const QString file = QStringLiteral("AppInfoDialog.qml");
    // The screen can go while the dialog is open, so `ui` is tested again after the wait. `update`
    // is tested too, because an "update" answer without one would dereference an empty optional
    // below.
    const auto answer = co_await ui->dialog(file, properties);
    // "Aktualisieren": the same installation as the update dialog's.
    if (ui && update && answer && answer->toString() == QLatin1String("update")) detach(installWindowsUpdate(ui, *update));
}

QCoro::Task<> showUpdateDialog(QPointer<Interaction> ui, AppUpdate update) {
    if (!ui) co_return;
    const QVariantMap properties{{QStringLiteral("version"), update.version}, {QStringLiteral("notes"), update.notes}};
    const QString file = QStringLiteral("UpdateDialog.qml");
    const auto answer = co_await ui->dialog(file, properties);
    // No answer is neither of the two choices: the build isn't postponed and nothing is installed.
    if (!answer) co_return;
    // Postponing needs no screen and so happens even when `ui` has gone during the wait.
    // Installing opens another dialog and therefore asks for `ui` as well.
    if (answer->toString() == QLatin1String("later"))
        postponeUpdate(update);
    else if (answer->toString() == QLatin1String("install") && ui)
        detach(installWindowsUpdate(ui, update));
}

QCoro::Task<> installWindowsUpdate(QPointer<Interaction> ui, AppUpdate update) {
    if (!ui) co_return;
    // Created without a parent, so this coroutine owns the object until the deleteLater below. The
    // test of `ui` comes first, so leaving early has nothing to clean up.
    auto *download = new InstallerDownload(update);
    // The progress dialog stands over everything and closes itself at the end.
    const QVariantMap properties{{QStringLiteral("download"), QVariant::fromValue(download)}};
    // The task is kept and not awaited yet. A QCoro task starts running when it is called, so the
    // dialog gets its start before the download does and both then go on side by side. Awaiting it
    // here would hang: the dialog closes at the end of a run that would never have begun.
    QCoro::Task<std::optional<QVariant>> dialog = ui->dialog(QStringLiteral("UpdateProgressDialog.qml"), properties);
    // The result is copied into the frame, so it can still be read after the download object is
    // given up.
    const InstallerDownload::Result result = co_await download->run();
    // The dialog closes itself at the end of the run; the download outlives it.
    co_await std::move(dialog);
    // Comes only after the dialog's task has finished, because the view holds the same pointer as
    // its `download` property. Deleting it earlier would take the object away from a dialog that
    // is still showing it.
    download->deleteLater();
    // Only the outcome Failed leads to a message; the others end silently. `ui` is tested once
    // more because two waits lie between here and the first test.
    if (result.outcome != InstallerDownload::Outcome::Failed || !ui) co_return;
    ui->toast(QStringLiteral("Update fehlgeschlagen: ") + result.failure);
}
