#include "mainWin.h"

#include "WindowTexts.h"

#include "ListCaptions.h"
#include "PopupMenu.h"
#include "Tables.h"
#include "tidbits.h"

#include <QCheckBox>

namespace {

// Prompt, "All", a separator, then one row per catalogue line, captioned from
// the line and tagged with the whole line; row 0 selected (nothing chosen).
void fillCatalogueList(PopupMenu* list, const QString& prompt, const QString& all,
                       catalogue::CatalogueList which, const QString& table) {
    list->addRow(prompt);
    list->addRow(all);
    list->addSeparator();
    const QStringList lines = catalogue::tableLines(table);
    list->addRows(catalogue::lineCaptions(which, lines, tidbits::gItalian), lines);
    list->setSelectedRow(0);
}

} // namespace

void mainWin::PopTunes_Open() {
    fillCatalogueList(mControls.PopTunes, WindowTexts::kSelRaga(), WindowTexts::kAllMasc(),
                      catalogue::CatalogueList::PsalmTunes, catalogue::psalmTuneTable());
}

void mainWin::PopRefrain_Open() {
    fillCatalogueList(mControls.PopRefrain, WindowTexts::kRefrPsalm(), WindowTexts::kAll(),
                      catalogue::CatalogueList::Refrains, catalogue::refrainTable());
}

void mainWin::PopCant_Open() {
    fillCatalogueList(mControls.PopCant, WindowTexts::kRefrCant(), WindowTexts::kAll(),
                      catalogue::CatalogueList::Canticles, catalogue::canticleTable());
}

void mainWin::PopHymn_Open() {
    fillCatalogueList(mControls.PopHymn, WindowTexts::kSelHymn(), WindowTexts::kAll(),
                      catalogue::CatalogueList::Songs, catalogue::songTable());
}

void mainWin::titleBtn_Open() {
    if (tidbits::gItalian)
        mControls.titleBtn->move(mControls.titleBtn->x() - 3, mControls.titleBtn->y());
}
