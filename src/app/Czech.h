#pragma once
// The program speaks Czech whatever the system's locale says.

#include <QTranslator>

// Makes Czech the default locale and installs Qt's own Czech texts (standard buttons read
// "Ano" and "Ne"), from the system's Qt or from the program itself where Qt is built in.
void UseCzech(QTranslator &translator);
