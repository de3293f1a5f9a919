#include "ui/ServeurCopieDonnees.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varlen {

ServeurCopieDonnees::ServeurCopieDonnees(QObject* parent) : QObject(parent) {}

ServeurCopieDonnees::~ServeurCopieDonnees() {
  if (serveur_) serveur_->close();
}

QString ServeurCopieDonnees::nomSocket(const QString& codeLangue) {
  // The runtime folder belongs to the user alone ($XDG_RUNTIME_DIR, mode 0700; Qt makes
  // a private one when the variable is not set).
  const QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dossier.isEmpty()) return QString();
  return QDir(dossier).filePath(QStringLiteral("varlen-%1.sock").arg(codeLangue));
}

bool ServeurCopieDonnees::memeUtilisateur(qintptr descripteur) {
  struct ucred pair {};
  socklen_t longueur = sizeof pair;
  if (getsockopt(int(descripteur), SOL_SOCKET, SO_PEERCRED, &pair, &longueur) != 0) return false;
  return pair.uid == getuid();
}

bool ServeurCopieDonnees::ecouter(const QString& nom, QString* erreur) {
  if (nom.isEmpty()) {
    if (erreur) *erreur = QStringLiteral("dossier d'exécution introuvable");
    return false;
  }
  // Refuse a runtime folder that other users could write to.
  struct stat etat {};
  const QByteArray dossier = QFileInfo(nom).absolutePath().toLocal8Bit();
  if (::stat(dossier.constData(), &etat) != 0 || etat.st_uid != getuid() || (etat.st_mode & 0077) != 0) {
    if (erreur) *erreur = QStringLiteral("le dossier %1 n'est pas privé").arg(QString::fromLocal8Bit(dossier));
    return false;
  }
  // Another copy of the program already answers on this name: leave it the requests.
  {
    QLocalSocket essai;
    essai.connectToServer(nom);
    if (essai.waitForConnected(200)) {
      essai.disconnectFromServer();
      if (erreur) *erreur = QStringLiteral("une autre fenêtre reçoit déjà les requêtes");
      return false;
    }
  }
  QLocalServer::removeServer(nom);  // a socket left by a program that ended abruptly
  serveur_ = new QLocalServer(this);
  serveur_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!serveur_->listen(nom)) {
    if (erreur) *erreur = serveur_->errorString();
    delete serveur_;
    serveur_ = nullptr;
    return false;
  }
  connect(serveur_, &QLocalServer::newConnection, this, &ServeurCopieDonnees::nouvelleConnexion);
  return true;
}

QString ServeurCopieDonnees::nom() const { return serveur_ ? serveur_->fullServerName() : QString(); }

bool ServeurCopieDonnees::actif() const { return serveur_ && serveur_->isListening(); }

void ServeurCopieDonnees::nouvelleConnexion() {
  while (QLocalSocket* s = serveur_->nextPendingConnection()) {
    if (!memeUtilisateur(s->socketDescriptor())) {
      s->abort();
      s->deleteLater();
      continue;
    }
    auto* minuterie = new QTimer(s);
    minuterie->setSingleShot(true);
    connect(minuterie, &QTimer::timeout, s, [s] { s->abort(); });
    minuterie->start(DELAI_MS);
    auto lire = [s] {
      QByteArray bloc = s->property("bloc").toByteArray();
      bloc.append(s->read(TAILLE_MAX + 1 - bloc.size()));
      s->setProperty("bloc", bloc);
      if (bloc.size() > TAILLE_MAX) s->abort();
    };
    connect(s, &QLocalSocket::readyRead, s, lire);
    // A sender that timed out or sent too much is handed on as it is, and refused there
    // as a block of the wrong size.
    connect(s, &QLocalSocket::disconnected, this, [this, s, lire] {
      if (s->bytesAvailable() > 0) lire();
      const QByteArray bloc = s->property("bloc").toByteArray();
      s->deleteLater();
      // A connection closed without a byte is another copy of the program checking
      // whether this one listens: not a request.
      if (!bloc.isEmpty()) emit requete(bloc);
    });
  }
}

}  // namespace varlen
