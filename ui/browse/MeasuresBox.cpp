/*
 * Offers the measure systems as a combo box whose item data holds each system's int value, so
 * reading and setting work by data and setLanguage can relabel the items in place. systemChosen
 * follows activated, which only user picks raise, and setSystem also blocks signals.
 */
#include "ui/browse/MeasuresBox.h"

#include "core/common/InterfaceLanguage.h"

namespace {

constexpr MeasureSystem kSystems[] = {MeasureSystem::AsWritten, MeasureSystem::Metric, MeasureSystem::Us};

} // namespace

MeasuresBox::MeasuresBox(QWidget *parent, const QString &name) : QComboBox(parent)
{
    setObjectName(name);
    for (MeasureSystem system : kSystems)
        addItem(QString(), int(system));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setLanguage(Language::English);
    connect(this, &QComboBox::activated, this, &MeasuresBox::systemChosen);
}

MeasureSystem MeasuresBox::system() const
{
    return MeasureSystem(currentData().toInt());
}

void MeasuresBox::setSystem(MeasureSystem system)
{
    const QSignalBlocker quiet(this);
    // A system with no entry makes findData return -1, which leaves the box with no current item.
    setCurrentIndex(findData(int(system)));
}

void MeasuresBox::setLanguage(Language language)
{
    const MessagesIn messages(language);
    // The item indexes follow the order of kSystems: 0 as written, 1 metric, 2 US.
    setItemText(0, messages.translate("MeasuresBox", "As written"));
    setItemText(1, messages.translate("MeasuresBox", "Metric"));
    setItemText(2, messages.translate("MeasuresBox", "US measures"));
    setToolTip(messages.translate("MeasuresBox", "Show the amounts and oven temperatures in these measures"));
}
