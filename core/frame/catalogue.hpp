// The message catalogue: every text the program shows is fetched by its number.
// The catalogue file holds one message per line, "NUMBER<TAB>text", in UTF-8; texts
// are kept in Windows-1252 like every other text of the core.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varlen {

class IBoitesMessages;

class Catalogue {
 public:
  // Loads the catalogue; false when the file cannot be read. Lines that are empty or
  // start with "#" are comments; a malformed line is reported in `erreur`.
  bool charger(const std::filesystem::path& chemin, std::string* erreur = nullptr);
  void ajouter(int numero, std::string texteAnsi);
  void setBoites(IBoitesMessages* boites) { boites_ = boites; }
  void setContactSupport(std::string contact) { contact_ = std::move(contact); }

  bool contient(int numero) const { return textes_.count(numero) != 0; }
  size_t taille() const { return textes_.size(); }

  // Fetch: the text of the message, or "?" after the missing-message error box. The
  // text is returned by value, so that several fetches can be joined in one expression.
  std::string message(int numero);
  // The text followed by " :".
  std::string messageDeuxPoints(int numero);
  // The text through the Windows-1252 lower-case table.
  std::string messageMinuscule(int numero);

  // Messages kept in memory for the whole run, by table index (0..18).
  void garderMessages();
  const std::string& messageGarde(int index) const;

  // The text shown in the error box for a missing message.
  std::string texteMessageManquant(int numero) const;

 private:
  std::unordered_map<int, std::string> textes_;
  std::array<std::string, 19> gardes_{};
  IBoitesMessages* boites_ = nullptr;
  std::string contact_ = "https://varlen.org/support";
};

// Table index of the kept messages.
namespace garde {
inline constexpr int Indefini = 0;
inline constexpr int Erreur = 1;
inline constexpr int Anomalie = 2;
inline constexpr int Attention = 3;
inline constexpr int Quitter = 4;
inline constexpr int Succes = 5;
inline constexpr int Dictionnaire = 8;
inline constexpr int EnCours = 9;
inline constexpr int ConfirmerArret = 10;
inline constexpr int Patientez = 11;
inline constexpr int Chargement = 12;
inline constexpr int TexteOk = 13;
inline constexpr int Impression = 14;
inline constexpr int Sauvegarde = 18;
}  // namespace garde

}  // namespace varlen
