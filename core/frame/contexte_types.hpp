// Complete types of the shared objects held by Contexte. Included only where the
// objects are created or destroyed; a subsystem adds its header here when it adds its
// object to the context.
#pragma once
#include "analysis/contexte_analyse.hpp"
#include "analysis/statistiques.hpp"
#include "linguistic/desambiguisation.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/scenario.hpp"
#include "linguistic/semantique.hpp"
#include "intake/lecture_disque.hpp"
#include "intake/pile_fichiers.hpp"
#include "linguistic/delimiteurs.hpp"
#include "converters/convertisseurs.hpp"
