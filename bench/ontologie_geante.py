#!/usr/bin/env python3
"""Writes an ontology of N classes (RDF/XML) for timing the import:
   bench/ontologie_geante.py 100000 /tmp/geante.owl
   time build/bin/varlen-cli scenario import-owl /tmp/geante.owl --out /tmp/geante.scn
Every class has a French and an English label, a synonym every third class, and a
parent drawn among the classes before it (depths up to a few dozen levels)."""
import random
import sys

n = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
sortie = sys.argv[2] if len(sys.argv) > 2 else "geante.owl"
random.seed(15)
with open(sortie, "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0"?>\n<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"\n'
            ' xmlns:rdfs="http://www.w3.org/2000/01/rdf-schema#" xmlns:owl="http://www.w3.org/2002/07/owl#"\n'
            ' xmlns:skos="http://www.w3.org/2004/02/skos/core#" xml:base="http://exemple.org/geante">\n')
    for k in range(n):
        f.write(f'<owl:Class rdf:ID="C{k}">')
        if k > 0:
            parent = random.randrange(max(0, k - 50), k) if random.random() < 0.7 else random.randrange(k)
            f.write(f'<rdfs:subClassOf rdf:resource="#C{parent}"/>')
        f.write(f'<rdfs:label xml:lang="fr">concept numéro {k} de l\'été</rdfs:label>'
                f'<rdfs:label xml:lang="en">concept {k}</rdfs:label>')
        if k % 3 == 0:
            f.write(f'<skos:altLabel xml:lang="fr">synonyme {k}</skos:altLabel>')
        f.write('</owl:Class>\n')
    f.write('</rdf:RDF>\n')
