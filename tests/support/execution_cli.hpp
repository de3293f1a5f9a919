// Runs the built varlen-cli inside a test installation and collects what it writes.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/installation_test.hpp"

struct ExecutionCli {
  int code;
  std::string sortie;
};

// `arguments` are given to the shell as written; standard error joins standard output
// unless `erreurs` is false (standard error is then dropped).
inline ExecutionCli executerCli(const InstallationDeTest& inst, const std::string& arguments,
                                bool erreurs = true) {
  std::string commande = "XDG_CONFIG_HOME='" + (inst.racine() / "config").string() + "' XDG_DATA_HOME='" +
                         (inst.racine() / "donnees").string() + "' '" + VARLEN_STAGE_DIR +
                         "/bin/varlen-cli' " + arguments + (erreurs ? " 2>&1" : " 2>/dev/null");
  ExecutionCli r{-1, {}};
  std::FILE* p = ::popen(commande.c_str(), "r");
  if (!p) return r;
  char tampon[512];
  size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, p)) > 0) r.sortie.append(tampon, n);
  int etat = ::pclose(p);
  r.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  return r;
}
