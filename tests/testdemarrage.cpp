// Start-up: the base of the folder or its Brevanta.ini's server opened, read-only or refused, nothing
// written; as installed: where it finds a base, the choice offered without one, its command line, its end.
#include "support/basetest.h"
#include "support/demarrage.h"
#include "support/outil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <sys/stat.h>

namespace {

// Where bases are before the start. Ailleurs: a base in another folder; Argument: that base, named by --base.
enum Place { Dossier = 1, Utilisateur = 2, Ailleurs = 4, Argument = 8, Absent = 16, Texte = 32, Secret = 64 };

const QString Fenetre = "CHOIX Aucune base Brevanta n'a été trouvée.|Créer une base vide|"
                        "Créer la base d'exemple|Ouvrir un fichier…|Quitter";

// The start-up: answers to the choice window, what it said, the base open at the end (0: none), the bases
// there before, its status, choice windows shown, clients in that base (-1: some), brevanta-db left out.
struct Demarrage {
    const char *nom, *reponses, *message;
    int ouverte, places, statut, fenetres, clients;
    bool sansOutil = false;
};
const Demarrage Demarrages[] = {
    // Only the person's choice makes a file, in the user's data folder.
    {"vide", "vide", "", Utilisateur, 0, 0, 1, 0},
    {"exemple", "exemple", "", Utilisateur, 0, 0, 1, -1},
    {"ouvrir", "ouvrir:ARGUMENT", "", Ailleurs, Ailleurs, 0, 1, 0},
    {"quitter", "quitter", "", 0, 0, 0, 1, 0},
    // A refused file stays refused, whichever way it came.
    {"ouvrir un texte", "ouvrir:TEXTE", "Impossible d'ouvrir la base de données", 0, Texte, 1, 1, 0},
    {"--base absent", "", "n'existe pas.\nPour créer une base vide : brevanta-db init", 0, Absent, 1, 0, 0},
    {"--base avec mot de passe", "",
     "L'adresse donnée par --base : L'adresse du serveur contient un mot de passe", 0, Secret, 1, 0, 0},
    // Without brevanta-db beside the program: said, then the same choice again.
    {"sans brevanta-db", "vide,exemple,quitter", "n'a pas pu être créée : le programme", 0, 0, 0, 3, 0, true},
    // Found without asking: --base, then the working folder, then the user's base.
    {"base de l'utilisateur", "", "", Utilisateur, Utilisateur, 0, 0, 0},
    {"dossier d'abord", "", "", Dossier, Dossier | Utilisateur, 0, 0, 0},
    {"--base d'abord", "", "", Ailleurs, Dossier | Utilisateur | Ailleurs | Argument, 0, 0, 0},
};

} // namespace

enum Cas { Ouvre, Octets, Modifie, Illisible, Verrouille, FichierProtege, DossierProtege, Serveur, Muet };

class TestDemarrage : public QObject {
    Q_OBJECT
private slots:
    // The server's run repeats only the start-up, on its own rows.
    void init() {
        if (BaseTest::essaiServeur() && QTest::currentTestFunction() != QLatin1String("demarrage"))
            QSKIP("the start-up on a file");
    }

    void demarrage() {
        // How the file is made or held, and what is said.
        const std::tuple<Cas, QByteArray, QString> lignes[] = {
            {Ouvre, {}, ""},
            {Octets, {}, "no such table: Client"},
            {Octets, QByteArray("Ceci n'est pas une base de donnees, juste du texte.\n").repeated(200),
             "Erreur 26"},
            {Octets, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19).leftJustified(2048, '\0'),
             "base Microsoft Access"},
            // Refused before an index is written: another program's statements, or a table it cannot read.
            {Modifie, "DROP TABLE Fonction", "Fonction"},
            {Modifie, "DROP INDEX RDVAFaire|ALTER TABLE RDV DROP COLUMN DateSaisie", "RDV.DateSaisie"},
            {Modifie, "CREATE TRIGGER Piege AFTER UPDATE ON Client BEGIN DELETE FROM Actions; END",
             "déclencheur Piege"},
            {Modifie, "DROP TABLE Service|CREATE VIEW Service AS SELECT 'x' AS Nom", "Service"},
            // A column declared with another type than the one the program reads.
            {Modifie,
             "DROP TABLE RDV|CREATE TABLE RDV (Id INTEGER PRIMARY KEY AUTOINCREMENT, Client TEXT, "
             "Interlocuteur TEXT, Commentaire TEXT, DatePrevue BLOB, Fait INTEGER, DateSaisie TEXT)",
             "RDV.DatePrevue (BLOB)"},
            {Modifie, "DROP TABLE Service|CREATE TABLE Service (Nom INTEGER)", "Service.Nom (INTEGER)"},
            // A date another program stored: its table, its row and the value cut short, and no engine fault.
            {Illisible,
             "INSERT INTO Client (Nom) VALUES ('Dupont')|INSERT INTO Actions (Id, Client, Interlocuteur, "
             "Commentaire, DatePrevue, Fait) VALUES (7, 'Dupont', '', 'a', printf('lundi prochain "
             "%.100000c', 'x'), 0), (8, 'Dupont', '', 'b', '2024-03-04 10:00:00', 0)",
             "Table Actions, ligne Id 7 : Incompatibilité de type : « lundi prochain x"},
            // Another program holds the file: the wait for its lock ends in the refusal.
            {Verrouille, {}, ""},
            // Read-only, with an index and the search's to make again: neither is, nor the daily copy.
            {FichierProtege, "DROP INDEX ActionsAFaire|DROP TRIGGER RechercheClientAjout",
             "MESSAGE La recherche ne sera pas disponible : son index n'est pas à jour et la base est "
             "ouverte en lecture seule.\n"},
            // A folder where SQLite cannot write its journal: refused at start-up, not at the first save.
            {DossierProtege, {}, "attempt to write a readonly database"},
            // On a server, nothing is written in the folder: no Brevanta.mdb, no daily copy (a server
            // has its own). The database, one without its tables, a server that does not answer.
            {Serveur, {}, ""},
            {Serveur, "DROP TABLE Client CASCADE", "la table Client manque"},
            {Muet, {}, "ne répond pas"}};
        for (const auto& [cas, octets, attendu] : lignes) {
            if ((cas >= Serveur) != BaseTest::essaiServeur())
                continue;
            BaseTest base;
            const QString fichier = base.dossier() + "/Brevanta.mdb";
            QUrl url(base.base());
            url.setPort(cas == Muet ? 1 : url.port());
            // A Brevanta.ini that names no server leaves the file in use.
            if (cas == Octets || base.serveur())
                QVERIFY((base.serveur() || ecrire(fichier, octets)) &&
                        ecrire(base.dossier() + "/Brevanta.ini",
                               base.serveur() ? "[Base]\nServeur=" + url.toString().toUtf8() + '\n'
                                              : "[Base]\nAutre=1\n"));
            for (const QString& sql :
                 QString::fromUtf8(cas == Octets ? "" : octets).split('|', Qt::SkipEmptyParts))
                base.sql(sql);
            // Read before the lock is taken: closing any descriptor of the file drops this process's locks.
            const QByteArray avant = contenu(fichier);
            const QStringList presents = QDir(base.dossier()).entryList(QDir::Files | QDir::Hidden);
            const bool protege = cas == FichierProtege || cas == DossierProtege;
            // Only its owner may write the one protected; the program runs as another user.
            if (protege &&
                (::chmod(QFile::encodeName(fichier), cas == DossierProtege ? 0666 : 0644) != 0 ||
                 ::chmod(QFile::encodeName(base.dossier()), cas == DossierProtege ? 0755 : 0777) != 0))
                QFAIL("chmod");
            std::optional<AutreSession> autre;
            if (cas == Verrouille)
                QVERIFY(autre.emplace(base).executer("BEGIN EXCLUSIVE"));
            const Issue i = demarrerDans(QStringLiteral(CHOIX_ENFANT), base.dossier(), protege,
                                         cas == Verrouille ? QStringList("100") : QStringList());
            autre.reset();
            if (protege && (i.statut == -1 || i.sortie.isEmpty()))
                QSKIP("the program could not be started without privileges here");
            QVERIFY2(i.erreurs.isEmpty(), qPrintable(i.erreurs));
            const bool ouvre = cas == Ouvre || cas == Illisible || cas == FichierProtege ||
                               (cas == Serveur && attendu.isEmpty()),
                       ecrit = ouvre && cas != FichierProtege;
            QCOMPARE(i.statut, ouvre ? 0 : 1);
            // The daily copy is started only where the base may be written; a refusal names the base.
            const QString refus = "MESSAGE Impossible d'ouvrir la base de données " +
                                  (base.serveur() ? "du serveur " + url.toString() : QString("Brevanta.mdb"));
            QCOMPARE(QList<bool>({i.sortie.contains("FENETRE frmClient Brevanta :\n"),
                                  i.sortie.contains("FENETRE frmClient Brevanta : (lecture seule)\n"),
                                  i.sortie.contains("ACTIF BtnCreer"), i.sortie.contains("ACTIF "),
                                  i.sortie.contains("MESSAGE"),
                                  QFileInfo::exists(QDir(base.dossier()).filePath("sauvegardes")),
                                  ouvre || i.sortie.startsWith(refus), i.sortie.contains(attendu),
                                  i.sortie.contains("disque") || i.sortie.contains(QString(80, 'x'))}),
                     QList<bool>({ecrit, cas == FichierProtege, ecrit, ecrit,
                                  !attendu.isEmpty() || cas == Verrouille, ecrit && !base.serveur(), true,
                                  true, false}));
            QCOMPARE(contenu(fichier), avant);
            QCOMPARE(QDir(base.dossier()).entryList(QDir::Files | QDir::Hidden), presents);
        }
    }

    void choix() {
        for (const Demarrage& d : Demarrages) {
            QTemporaryDir racine;
            const QDir r(racine.path());
            QVERIFY(r.mkpath("travail") && r.mkpath("donnees") && r.mkpath("autre"));
            const QMap<int, QString> bases{{Dossier, r.filePath("travail/Brevanta.mdb")},
                                           {Utilisateur, r.filePath("donnees/Brevanta/Brevanta.mdb")},
                                           {Ailleurs, r.filePath("autre/Argument.mdb")}};
            const QString texte = r.filePath("autre/Notes.mdb");
            for (const auto& [place, chemin] : bases.asKeyValueRange())
                if (d.places & place)
                    QVERIFY(r.mkpath(QFileInfo(chemin).path()) &&
                            lancerOutil(racine.path(), {"init", chemin}).code == 0);
            const QByteArray notes("Liste de courses, pas une base.\n");
            if (d.places & Texte)
                QVERIFY(ecrire(texte, notes));
            const QString programme = d.sansOutil ? r.filePath("choix_enfant") : CHOIX_ENFANT;
            QVERIFY(!d.sansOutil || QFile::copy(CHOIX_ENFANT, programme));
            const QStringList avant = fichiersSous(racine.path());
            const QString reponses =
                QString(d.reponses).replace("ARGUMENT", bases[Ailleurs]).replace("TEXTE", texte);
            QStringList arguments;
            if (d.places & (Argument | Absent | Secret))
                arguments << "--base"
                          << (d.places & Secret ? "postgresql://brevanta:secret@127.0.0.1:1/brevanta"
                                                : bases[Ailleurs]);
            const Issue i =
                demarrerDans(programme, r.filePath("travail"), false, arguments,
                             {"BREVANTA_ESSAI_CHOIX=" + reponses, "XDG_DATA_HOME=" + r.filePath("donnees")});
            QVERIFY2(i.erreurs.isEmpty() && i.statut == d.statut, qPrintable(d.nom + (": " + i.erreurs)));
            const QStringList lignes = i.sortie.split('\n', Qt::SkipEmptyParts);
            QCOMPARE(lignes.filter(QRegularExpression("^CHOIX ")), QStringList(d.fenetres, Fenetre));
            QCOMPARE(lignes.filter(QRegularExpression("^(FENETRE frmClient|BASE) ")),
                     d.ouverte ? QStringList({"FENETRE frmClient Brevanta :", "BASE " + bases[d.ouverte]})
                               : QStringList());
            if (d.ouverte) {
                const int n = lignesFichier(bases[d.ouverte], "select count(*) from Client").value(0).toInt();
                QVERIFY2(d.clients < 0 ? n > 0 : n == d.clients, qPrintable(QString::number(n)));
            }
            QVERIFY2((*d.message ? i.sortie.contains(d.message)
                                 : lignes.filter(QRegularExpression("^MESSAGE ")).isEmpty()) &&
                         !i.sortie.contains("secret"),
                     qPrintable(i.sortie));
            // Only the base asked for was made, and nothing else was touched.
            QStringList attendus = avant;
            if ((reponses.startsWith("vide") || reponses.startsWith("exemple")) && !d.sansOutil)
                attendus << "donnees/Brevanta/Brevanta.mdb";
            attendus.sort();
            QCOMPARE(fichiersSous(racine.path()), attendus);
            if (d.places & Texte)
                QCOMPARE(contenu(texte), notes);
        }
    }

    // Help and version need no display; a wrong command line is refused before any window. No
    // runtime folder is set, as on many machines: Qt has nothing to print about it.
    void ligneCommande() {
        const QStringList aide{
            "Utilisation : ",      "-h, --help",
            "Affiche cette aide.", "-v, --version",
            "Affiche la version.", "--base <CHEMIN|ADRESSE>",
            "Ouvre cette base",    "la base de l'utilisateur, sinon propose d'en créer une."};
        // The arguments, what is printed, the refusal.
        const std::tuple<QStringList, QStringList, QString> lignes[] = {
            {{"--help"}, aide, {}},
            {{"--base", "x.mdb", "-h"}, aide, {}},
            {{"-v"}, {"Brevanta 1.0\n"}, {}},
            {{"--bse", "x.mdb"}, {}, "option inconnue : bse."},
            {{"--base"}, {}, "l'option --base attend un fichier ou une adresse."},
            {{"Brevanta.mdb"}, {}, "argument inattendu : Brevanta.mdb."}};
        for (const auto& [arguments, sortie, refus] : lignes) {
            const QString erreurs =
                refus.isEmpty() ? refus : "brevanta : " + refus + "\nEssayez « brevanta --help ».\n";
            QTemporaryDir dossier;
            // Without a display a window would abort: help and version must answer before any. A
            // refusal comes once the application has taken its own options.
            const Issue i =
                demarrerDans(BREVANTA, dossier.path(), false, arguments,
                             {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY",
                              erreurs.isEmpty() ? "QT_QPA_PLATFORM=xcb" : "QT_QPA_PLATFORM=offscreen"});
            QCOMPARE(i.erreurs, erreurs);
            QCOMPARE(i.statut, erreurs.isEmpty() ? 0 : 1);
            for (const QString& s : sortie)
                QVERIFY2(i.sortie.contains(s), qPrintable(i.sortie));
            QCOMPARE(i.sortie.isEmpty(), sortie.isEmpty());
            QVERIFY(QDir(dossier.path()).isEmpty());
        }
    }

    // Quitting ends the process at once, even with the day's copy under way: that copy is abandoned
    // and its partial file removed, so that it is taken again at the next start.
    void quitter() {
        BaseTest base(BaseTest::Moteur::Fichier);
        // Enough pages for the copy to take several steps.
        base.sqlite("CREATE TABLE Lest AS SELECT zeroblob(4000000) AS x");
        const Issue i = demarrerDans(CHOIX_ENFANT, base.dossier(), false, {}, {"BREVANTA_ESSAI_QUITTER=0"});
        const qint64 fin = QDateTime::currentMSecsSinceEpoch();
        QVERIFY2(i.erreurs.isEmpty() && i.statut == 0, qPrintable(i.erreurs));
        const qint64 quitte = QRegularExpression("QUITTER (\\d+)").match(i.sortie).captured(1).toLongLong();
        QVERIFY2(fin - quitte < 200, qPrintable(QString::number(fin - quitte) + ' ' + i.sortie));
        QCOMPARE(fichiersSous(base.dossier()), QStringList{"Brevanta.mdb"});
    }
};

QTEST_GUILESS_MAIN(TestDemarrage)
#include "testdemarrage.moc"
