// Copy-data requests: another program of the same user sends a 2167-byte block to the
// running window program through a local socket of the user's runtime folder. The
// socket is private to the user (folder and socket file readable by the owner only)
// and every connection whose peer runs under another user id is refused.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace varlen {

class ServeurCopieDonnees : public QObject {
  Q_OBJECT
 public:
  // Largest request read; a sender that goes on is cut off (the block is then refused
  // as one of the wrong size).
  static constexpr int TAILLE_MAX = 65536;
  // Time a sender has to send its block and close.
  static constexpr int DELAI_MS = 5000;

  explicit ServeurCopieDonnees(QObject* parent = nullptr);
  ~ServeurCopieDonnees() override;

  // Full path of the socket for a language file code ("fr"): <runtime>/varlen-fr.sock.
  static QString nomSocket(const QString& codeLangue);
  // Starts listening; false (with the reason in `erreur`) when another copy of the
  // program already listens or the socket cannot be made.
  bool ecouter(const QString& nom, QString* erreur = nullptr);
  QString nom() const;
  bool actif() const;

  // True when the peer of a connected local socket runs under this user id.
  static bool memeUtilisateur(qintptr descripteur);

 signals:
  // A complete request (the bytes the sender wrote before it closed).
  void requete(const QByteArray& bloc);

 private:
  void nouvelleConnexion();

  QLocalServer* serveur_ = nullptr;
};

}  // namespace varlen
