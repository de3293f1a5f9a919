// A result view without a window: it keeps the lines the style diagnosis and a run
// write into it (the command line and the printed report read them).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "analysis/vue_resultats.hpp"

namespace varlen {

struct VueLignes final : IVueResultats {
  std::vector<std::string> lignes;
  bool ajouterLigne(std::string_view texte) override {
    lignes.emplace_back(texte);
    return true;
  }
  void afficherInfos(std::string_view) override {}
  void afficherMessage(std::string_view) override {}
  void colorationSelective(const CriteresSurlignage&) override {}
  void colorationSyntaxique() override {}
  void razAffichageEtGraphe(int) override {}
  void seMettreSurPremierEpisode() override {}
  void afficherPropositionsRemarquables() override {}
};

}  // namespace varlen
