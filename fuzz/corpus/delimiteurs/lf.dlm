X#######	chapitre
N#######	fin

X	court
