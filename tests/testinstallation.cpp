// The program as a user installs and starts it: where it finds its base, the choice it offers when
// there is none (each button, through the real window), its command line, and how fast it ends.
#include "support/basetest.h"
#include "support/demarrage.h"
#include "support/outil.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Where bases are before the start. Ailleurs: a base in another folder; Argument: that base, named by --base.
enum Place {
    Dossier = 1,
    Utilisateur = 2,
    Ailleurs = 4,
    Argument = 8,
    ArgumentAbsent = 16,
    Texte = 32,
    MotDePasse = 64
};

QStringList fichiersSous(const QString& dossier) {
    QStringList tous;
    QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        tous << QDir(dossier).relativeFilePath(it.next());
    tous.sort();
    return tous;
}

const QString Fenetre = "CHOIX Aucune base Brevanta n'a été trouvée.|Créer une base vide|"
                        "Créer la base d'exemple|Ouvrir un fichier…|Quitter";

// The start-up: the bases there before, the answers to the choice window, brevanta-db beside the
// program or not; its status, how many choice windows it showed, which base is open at the end
// ("" for none) holding how many clients (-1: some), and what it said.
struct Demarrage {
    const char* nom;
    int places;
    const char* reponses;
    bool sansOutil;
    int statut, fenetres;
    const char* ouverte;
    int clients;
    const char* message;
};
const Demarrage Demarrages[] = {
    // Only the person's choice makes a file, in the user's data folder.
    {"vide", 0, "vide", false, 0, 1, "utilisateur", 0, ""},
    {"exemple", 0, "exemple", false, 0, 1, "utilisateur", -1, ""},
    {"ouvrir", Ailleurs, "ouvrir:ARGUMENT", false, 0, 1, "argument", 0, ""},
    {"quitter", 0, "quitter", false, 0, 1, "", 0, ""},
    // A refused file stays refused, whichever way it came.
    {"ouvrir un texte", Texte, "ouvrir:TEXTE", false, 1, 1, "", 0, "Impossible d'ouvrir la base de données"},
    {"--base absent", ArgumentAbsent, "", false, 1, 0, "", 0,
     "n'existe pas.\nPour créer une base vide : brevanta-db init"},
    {"--base avec mot de passe", MotDePasse, "", false, 1, 0, "", 0,
     "L'adresse donnée par --base : L'adresse du serveur contient un mot de passe"},
    // Without brevanta-db beside the program: said, then the same choice again.
    {"sans brevanta-db", 0, "vide,exemple,quitter", true, 0, 3, "", 0,
     "n'a pas pu être créée : le programme"},
    // Found without asking: --base, then the working folder, then the user's base.
    {"base de l'utilisateur", Utilisateur, "", false, 0, 0, "utilisateur", 0, ""},
    {"dossier d'abord", Dossier | Utilisateur, "", false, 0, 0, "dossier", 0, ""},
    {"--base d'abord", Dossier | Utilisateur | Argument, "", false, 0, 0, "argument", 0, ""},
};

} // namespace

class TestInstallation : public QObject {
    Q_OBJECT
private slots:
    void demarrage_data() {
        QTest::addColumn<int>("cas");
        for (int i = 0; i < int(std::size(Demarrages)); ++i)
            QTest::newRow(Demarrages[i].nom) << i;
    }

    void demarrage() {
        QFETCH(int, cas);
        const Demarrage& d = Demarrages[cas];
        const int places = d.places;
        const QString ouverte = d.ouverte, message = d.message;
        QString reponses = d.reponses;
        QTemporaryDir racine;
        const QDir r(racine.path());
        QVERIFY(r.mkpath("travail") && r.mkpath("donnees") && r.mkpath("autre"));
        const QMap<QString, QString> bases{{"dossier", r.filePath("travail/Brevanta.mdb")},
                                           {"utilisateur", r.filePath("donnees/Brevanta/Brevanta.mdb")},
                                           {"argument", r.filePath("autre/Argument.mdb")}};
        const QString texte = r.filePath("autre/Notes.mdb");
        if (places & Dossier)
            QCOMPARE(lancerOutil(racine.path(), {"init", bases["dossier"]}).code, 0);
        if (places & Utilisateur) {
            QVERIFY(r.mkpath("donnees/Brevanta"));
            QCOMPARE(lancerOutil(racine.path(), {"init", bases["utilisateur"]}).code, 0);
        }
        if (places & (Ailleurs | Argument))
            QCOMPARE(lancerOutil(racine.path(), {"init", bases["argument"]}).code, 0);
        const QByteArray notes("Liste de courses, pas une base.\n");
        if (places & Texte)
            QVERIFY(ecrire(texte, notes));
        const QString programme = d.sansOutil ? r.filePath("choix_enfant") : CHOIX_ENFANT;
        QVERIFY(!d.sansOutil || QFile::copy(CHOIX_ENFANT, programme));
        const QStringList avant = fichiersSous(racine.path());
        reponses.replace("ARGUMENT", bases["argument"]).replace("TEXTE", texte);
        qputenv("BREVANTA_ESSAI_CHOIX", reponses.toUtf8());
        qputenv("XDG_DATA_HOME", r.filePath("donnees").toUtf8());
        QStringList arguments;
        if (places & (Argument | ArgumentAbsent))
            arguments << "--base" << bases["argument"];
        if (places & MotDePasse)
            arguments << "--base"
                      << "postgresql://brevanta:secret@127.0.0.1:1/brevanta";
        const Issue i = demarrerDans(programme, r.filePath("travail"), false, arguments);
        QVERIFY2(i.erreurs.isEmpty(), qPrintable(i.erreurs));
        QCOMPARE(i.statut, d.statut);
        const QStringList lignes = i.sortie.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lignes.filter(QRegularExpression("^CHOIX ")), QStringList(d.fenetres, Fenetre));
        QCOMPARE(lignes.contains("FENETRE frmClient"), !ouverte.isEmpty());
        if (!ouverte.isEmpty())
            QVERIFY2(lignes.contains("BASE " + bases[ouverte]), qPrintable(i.sortie));
        const QStringList messages = lignes.filter(QRegularExpression("^MESSAGE "));
        QVERIFY2(message.isEmpty() ? messages.isEmpty() : i.sortie.contains(message), qPrintable(i.sortie));
        QVERIFY(!i.sortie.contains("secret"));
        // Only the base asked for was made, and nothing else was touched.
        QStringList attendus = avant;
        if ((reponses.startsWith("vide") || reponses.startsWith("exemple")) && !d.sansOutil)
            attendus << "donnees/Brevanta/Brevanta.mdb";
        if (!ouverte.isEmpty()) {
            const int n = lignesFichier(bases[ouverte], "select count(*) from Client").value(0).toInt();
            QVERIFY2(d.clients < 0 ? n > 0 : n == d.clients, qPrintable(QString::number(n)));
        }
        attendus.sort();
        QCOMPARE(fichiersSous(racine.path()), attendus);
        if (places & Texte)
            QCOMPARE(contenu(texte), notes);
    }

    // Help and version need no display; a wrong command line is refused before any window. No
    // runtime folder is set, as on many machines: Qt has nothing to print about it.
    void ligneCommande_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("statut");
        QTest::addColumn<QStringList>("sortie");
        QTest::addColumn<QString>("erreurs");
        const QStringList aide{
            "Utilisation : ",      "-h, --help",
            "Affiche cette aide.", "-v, --version",
            "Affiche la version.", "--base <CHEMIN|ADRESSE>",
            "Ouvre cette base",    "la base de l'utilisateur, sinon propose d'en créer une."};
        QTest::newRow("--help") << QStringList{"--help"} << 0 << aide << QString();
        QTest::newRow("-h avec --base") << QStringList{"--base", "x.mdb", "-h"} << 0 << aide << QString();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringList{"Brevanta 1.0\n"}
                                   << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << QStringList{"Brevanta 1.0\n"} << QString();
        const QString essayez = "\nEssayez « brevanta --help ».\n";
        QTest::newRow("option inconnue") << QStringList{"--bse", "x.mdb"} << 1 << QStringList()
                                         << "brevanta : option inconnue : bse." + essayez;
        QTest::newRow("--base sans valeur")
            << QStringList{"--base"} << 1 << QStringList()
            << "brevanta : l'option --base attend un fichier ou une adresse." + essayez;
        QTest::newRow("argument") << QStringList{"Brevanta.mdb"} << 1 << QStringList()
                                  << "brevanta : argument inattendu : Brevanta.mdb." + essayez;
    }

    void ligneCommande() {
        QFETCH(QStringList, arguments);
        QFETCH(int, statut);
        QFETCH(QStringList, sortie);
        QFETCH(QString, erreurs);
        QTemporaryDir dossier;
        QProcess p;
        p.setWorkingDirectory(dossier.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(variable);
        // Without a display a window would abort: help and version must answer before any. A
        // refusal comes once the application has taken its own options.
        env.insert("QT_QPA_PLATFORM", statut == 0 ? "xcb" : "offscreen");
        p.setProcessEnvironment(env);
        p.start(BREVANTA, arguments);
        QVERIFY(p.waitForFinished(30000));
        const QString dit = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), erreurs);
        QCOMPARE(p.exitCode(), statut);
        for (const QString& s : sortie)
            QVERIFY2(dit.contains(s), qPrintable(dit));
        QCOMPARE(dit.isEmpty(), sortie.isEmpty());
        QVERIFY(QDir(dossier.path()).isEmpty());
    }

    // Quitting ends the process at once, even with the day's copy under way: that copy is abandoned
    // and its partial file removed, so that it is taken again at the next start.
    void quitter() {
        QTemporaryDir dossier;
        const QString base = QDir(dossier.path()).filePath("Brevanta.mdb");
        QCOMPARE(lancerOutil(dossier.path(), {"init", base}).code, 0);
        // Enough pages for the copy to take several steps.
        lignesFichier(base, "CREATE TABLE Lest(x)");
        lignesFichier(base, "INSERT INTO Lest VALUES (zeroblob(4000000))");
        qputenv("BREVANTA_ESSAI_QUITTER", "0");
        const Issue i = demarrerDans(CHOIX_ENFANT, dossier.path());
        const qint64 fin = QDateTime::currentMSecsSinceEpoch();
        qunsetenv("BREVANTA_ESSAI_QUITTER");
        QVERIFY2(i.erreurs.isEmpty(), qPrintable(i.erreurs));
        QCOMPARE(i.statut, 0);
        const QRegularExpressionMatch quitte = QRegularExpression("QUITTER (\\d+)").match(i.sortie);
        QVERIFY2(quitte.hasMatch(), qPrintable(i.sortie));
        QVERIFY2(fin - quitte.captured(1).toLongLong() < 200,
                 qPrintable(QString::number(fin - quitte.captured(1).toLongLong())));
        QCOMPARE(fichiersSous(dossier.path()), QStringList{"Brevanta.mdb"});
    }
};

QTEST_GUILESS_MAIN(TestInstallation)
#include "testinstallation.moc"
