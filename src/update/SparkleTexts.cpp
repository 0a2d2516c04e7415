// The update check's texts in its three languages (it is the one part of the
// program that speaks German too), and the switch that writes them.
#include <array>

#include "strings/ParlanBasic.h"
#include "strings/TextTable.h"
#include "update/SparkleModule.h"

namespace {
// One text of the table: where it is kept and its wording in each language. A row holds the
// address of the string, not its value, so that the single loop in SetLangageSparkle can overwrite
// the module's variables in place.
struct Row {
  // Must not be null, since SetLangageSparkle writes through it unchecked. The string is a
  // variable of SparkleModule, not owned by the row.
  QString* text;
  // The position is the value of ParlanBasic::Langage, so the order has to be the same in each
  // row: two entries swapped would show a wrong language without any compile error. A row given
  // only two wordings compiles as well; its third pointer is then null, which U turns into an
  // empty text.
  std::array<const char*, 3> words;  // English, French, German; UTF-8
};

using namespace SparkleModule;

// Wordings that need nothing from run time. Many are fragments that callers join, so blanks and
// parentheses at their ends belong to them. With release 2.0.0 in English, PresentOutcome joins
// StrYourApp, "Quillora ", the release and StrUptoDate into "Your application Quillora 2.0.0 is up
// to date."; without the leading blank of StrUptoDate, the number and "is" would run together. A
// new text needs its variable in SparkleModule.h and a row here, or it stays empty.
const Row kRows[] = {
    {&PBGoCaption, {"Download the update", "Télécharger la mise à jour", "Laden Sie das Update"}},
    {&PBUpdateCaption, {"Update", "Faire la mise à jour", "Zur Aktualisierung"}},
    {&WLoadUpdateTitle, {"Downloading", "Téléchargement", "Herunterladen"}},
    {&StrDownloadDone, {"Download successful (", "Téléchargement réussi (", "Download erfolgreich ("}},
    {&StrDownloadTooSmall,
     {"Warning ! The download failed (", "Attention ! Le téléchargement a échoué (", "Achtung! Download fehlgeschlagen ("}},
    {&StrDownloadBytes, {" bytes)", " octets)", " Bytes)"}},
    {&StrDownloadError, {"Result: error #", "Résultat : erreur n°", "Ergebnis: Fehler Nr. "}},
    {&StrSparkleInitError,
     {"Failed to initialize Sparkle", "Échec à l'initialisation de Sparkle",
      "Fehler bei der Initialisierung von Sparkle"}},
    {&MenuCheckUpdateText, {"Check for update", "Vérifier les mises à jour", "Nach Updates suchen"}},
    {&StrYourApp, {"Your application ", "Votre application ", "Ihre Anwendung "}},
    {&StrUptoDate, {" is up to date.", " est à jour.", " aktuell ist."}},
    {&StrNewerVersion,
     {"There is a newer version (", "Il existe une version plus récente (", "Es gibt eine neuere Version ("}},
    {&StrOf, {") of ", ") de ", ") von"}},
    {&StrwWishUpdate,
     {" Do you wish to obtain the update ?", " Voulez-vous obtenir la mise à jour ?",
      " Möchten Sie das Update zu erhalten?"}},
    {&CBUpdAtStartCaption,
     {"Check for updates at start", "Vérifier les mises à jour au démarrage", "Nach Updates beim Start"}},
    {&UpdateDlgTitle, {"Checking update", "Vérification des mises à jour", "Update-Prüfung aus"}},
    {&PBOkCaption, {"Ok", "Ok", "Ok"}},
    {&PBYesCaption, {"Yes", "Oui", "Ja"}},
    {&PBNoCaption, {"No", "Non", "Nein"}},
    {&PBAbortCaption, {"Abort", "Abandonner", "Aufgeben"}},
    {&StrVersionNumbers,
     {"Warning ! The version numbers", "Attention ! Les numéros de version", "Achtung! Die Versionsnummern"}},
    {&StrBadFormat, {" are not well formatted", " ne sont pas correctement formatés", " nicht korrekt formatiert"}},
    {&StrOr, {" or ", " ou ", " oder "}},
    {&StrErrorInCompression,
     {"The compression of the application has failed.", "Échec de la compression de l'application.",
      "Fehler bei der Komprimierung der Anwendung."}},
    {&WEventLogTitle, {"Events Log", "Registre des événements", "Bericht der Ereignisse"}},
    {&StrWebPatient,
     {"Please wait, searching for updates on the web...", "Patientez SVP, recherche des mises à jour sur le web...",
      "Bitte warten, Suche nach Updates im Internet..."}},
    {&StrNotFound, {"Not Found.", "est introuvable", "nicht gefunden"}},
    {&StrWarningForUpdate,
     {"If the web link seems blocked while checking for updates, click the menu Quillora",
      "Si la liaison web vous paraît bloquée, durant la vérification des mises à jour, cliquez sur le menu Quillora",
      "Wenn die Web-Link scheinen stecken, bei der Überprüfung von Updates, klicken Sie auf das Menü Quillora"}},
    {&StrTheSearch, {"Search at:", "La recherche à l'adresse:", "Die Forschung an:"}},
    {&StrNotASuccess,
     {"is unsuccessful. Do you want to continue ?", "est infructueuse. Voulez-vous continuer ?",
      "fehlgeschlagen ist. Wollen Sie fortfahren ?"}},
    {&StrDescriptionFile, {"The description file:", "Le fichier de description:", "Die Beschreibungsdatei:"}},
    {&StrWasNotFound, {" was not found.", " n'a pas été trouvé.", " wurde nicht gefunden."}},
    // The program's own check.
    {&StrNoUpdateSource,
     {"No update source is configured.", "Aucune source de mises à jour n'est configurée.",
      "Es ist keine Update-Quelle eingerichtet."}},
    {&StrUpdateAddressRefused,
     {"The update address must be an https:// address.", "L'adresse des mises à jour doit être une adresse https://.",
      "Die Update-Adresse muss eine https://-Adresse sein."}},
    {&StrUpdateTimedOut,
     {"The update server did not answer in time.", "Le serveur des mises à jour n'a pas répondu à temps.",
      "Der Update-Server hat nicht rechtzeitig geantwortet."}},
    {&StrUpdateTooLarge,
     {"The update server's answer is too large; it was refused.",
      "La réponse du serveur des mises à jour est trop grande ; elle a été refusée.",
      "Die Antwort des Update-Servers ist zu groß und wurde abgelehnt."}},
    {&StrUpdateMalformed,
     {"The update server's answer is not a valid version file.",
      "La réponse du serveur des mises à jour n'est pas un fichier de version valable.",
      "Die Antwort des Update-Servers ist keine gültige Versionsdatei."}},
    {&StrUpdateFailed,
     {"The update check failed", "La vérification des mises à jour a échoué", "Die Update-Prüfung ist fehlgeschlagen"}},
    {&StrHashMismatch,
     {"The downloaded file does not match its SHA-256 checksum; it was deleted.",
      "Le fichier téléchargé ne correspond pas à sa somme de contrôle SHA-256 ; il a été supprimé.",
      "Die heruntergeladene Datei stimmt nicht mit ihrer SHA-256-Prüfsumme überein; sie wurde gelöscht."}},
    {&StrCannotWriteDownload,
     {"The downloaded file cannot be written; nothing was kept.",
      "Le fichier téléchargé ne peut pas être écrit ; rien n'a été gardé.",
      "Die heruntergeladene Datei kann nicht geschrieben werden; nichts wurde behalten."}},
    {&StrDownloadKept,
     {"The update was saved in your download folder. Quillora does not open it: quit Quillora before installing it.",
      "La mise à jour a été enregistrée dans votre dossier de téléchargements. Quillora ne l'ouvre pas : quittez "
      "Quillora avant de l'installer.",
      "Das Update wurde in Ihrem Download-Ordner gespeichert. Quillora öffnet es nicht: Beenden Sie Quillora, bevor "
      "Sie es installieren."}},
};

// Reads the bytes as UTF-8, so accented letters come out right only while this source is saved and
// compiled as UTF-8. The result is a QString, which lets + join literals to it.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

// Works in two passes: first the fixed wordings of the table, then four texts put together from
// line ends and SetupName. Until the first call with a valid number the texts are empty, so it has
// to run before a window or a message reads them.
void SparkleModule::SetLangageSparkle() {
  const int32_t langage = ParlanBasic::Langage;
  // Has to come before the loop: langage indexes an array of three without a bounds check, and 3
  // or -1 would read outside it. A fourth language needs this limit, the size of words and a case
  // of its own in the switch, where it would otherwise get the German wording.
  if (langage < 0 || langage > 2) return;
  // With langage 1, the row of PBYesCaption writes "Oui" and the row of StrOf writes ") de ".
  for (const Row& row : kRows) *row.text = U(row.words[langage]);

  // The line end comes from a call, so texts that hold one are built here and not kept as literals
  // in the table. Each case has to assign the same four variables; one left out would keep the
  // previous language's wording.
  const QString eol = Strings::EndOfLine();
  const QString blanks = QStringLiteral("     ");
  switch (langage) {
    case 0:
      StrInstructionLinux = "Unzip @ " + eol + "and follow the intructions in file Installation";
      StrHubuntuWarning = "This program update ask for libwebkitgtk version 1." + eol +
                          "Ubuntu 12 only includes WebKit v3 and does not provide any backward compatible versions. On "
                          "Ubuntu 12, you need to install WebKit version 1:" +
                          eol + blanks + "sudo apt-get install libwebkitgtk-1.0.0";
      StrNotWebConnected = "You are not connected to a network." + eol + "You cannot check for update...";
      // Takes a copy of SetupName as it stands at this call; a name that OfferUpdate sets later
      // enters the text at the next call.
      StrWarningDowload =
          "QuilloraGo download" + SetupName + "." + eol + "Before execute " + SetupName + " exit " + "Quillora" + ". ";
      break;
    case 1:
      StrInstructionLinux =
          U("Décompressez le fichier @") + eol + U(" et suivez les intructions du fichier Installation");
      StrHubuntuWarning = U("Le programme de mise à jour demande libwebkitgtk version 1.") + eol +
                          U("Les versions >= 12 d'Ubuntu ne disposent plus de cette librairie. Sur Ubuntu 12, vous "
                            "devez installer WebKit version 1.") +
                          eol + blanks + "Tapez dans terminal:" + eol + eol + blanks +
                          "sudo apt-get install libwebkitgtk-1.0.0";
      StrNotWebConnected =
          U("Vous n'êtes pas connectés à un réseau.") + eol + U("Vous ne pouvez vérifier les mises à jour...");
      // The joins run from left to right, so each literal meets a QString. Two bare literals
      // grouped on their own would not compile.
      StrWarningDowload = U("QuilloraVa télécharger ") + SetupName + "." + eol + U("Avant d'éxécuter ") + SetupName +
                          " quittez " + "Quillora" + ".";
      break;
    // Only 2, German, arrives here, since the check at the top turned away what lies outside 0 to
    // 2.
    default:
      StrInstructionLinux = "Unzip @" + eol + "Und folgen Sie den Anweisungen in Datei Installation";
      StrHubuntuWarning = U("Dieses Programm Update für libwebkitgtk Version 1 zu fragen.") + eol +
                          U("Ubuntu 12 enthält nur WebKit v3 und stellt keine abwärtskompatibel Versionen. Auf Ubuntu "
                            "12, müssen Sie WebKit-Version 1 zu installieren:") +
                          eol + blanks + "sudo apt-get install libwebkitgtk-1.0.0";
      StrNotWebConnected =
          U("Sie sind nicht mit einem Netzwerk verbunden sind.") + eol + U("Sie können nicht nach Updates suchen...");
      StrWarningDowload = "Go Quillorazum Download " + SetupName + "." + eol + "Vor der Durchführung von " + SetupName +
                          " verlassen " + "Quillora" + ".";
      break;
  }
}
