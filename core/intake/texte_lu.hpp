// A receiver that keeps the characters the loader reads instead of cutting them into
// words: what `varlen-cli text` prints, the text exactly as the analysis reads it.
#pragma once
#include <functional>
#include <string_view>

#include "intake/chargeur.hpp"

namespace varlen {

class RecepteurTexteLu final : public IRecepteurTexte {
 public:
  // `sortie` receives every piece of Windows-1252 text in reading order.
  explicit RecepteurTexteLu(std::function<void(std::string_view)> sortie)
      : sortie_(std::move(sortie)) {}

  void DebutDocument(uint16_t, ISuiviMots*) override {}
  size_t Lire(const char* texte, size_t n, bool) override {
    sortie_(std::string_view(texte, n));
    return n;
  }
  void FinDocument() override {}
  int64_t MotsComptes() const override { return 0; }

 private:
  std::function<void(std::string_view)> sortie_;
};

}  // namespace varlen
