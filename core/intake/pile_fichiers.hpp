// The file list of a run: the documents analysed together as one text, in order.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varlen {

class TPileFile {
 public:
  static constexpr int CAPACITE = 10000;

  void Vider() { chemins_.clear(); }
  // False when the list already holds CAPACITE paths or memory runs out.
  bool Ajouter(std::string_view chemin);
  int Nombre() const { return int(chemins_.size()); }
  bool EstVide() const { return chemins_.empty(); }
  // Path of entry i (1-based); an index outside 1..Nombre() gives entry 1, and an
  // empty path when the list is empty.
  const std::string& Fichier(int i) const;

 private:
  std::vector<std::string> chemins_;
};

}  // namespace varlen
