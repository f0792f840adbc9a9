/*
 * Adds the professional master's speciality-type handling to the shared entry window registered as
 * kind 3. Boxes resolves the box indices once, from the descriptor the base class already holds.
 * Enter in the Zylx box only moves focus. A choice from the Zylx list fills the six derived boxes
 * from specialityTexts, and an engineering speciality chosen from its list writes fixed category
 * and first-level texts. A handler returning false leaves the key to the engine's
 * descriptor-driven handling.
 */
#include "entry/kinds/frmeditzs.h"

#include "entry/entrykinds.h"

using namespace Qt::StringLiterals;

namespace {

const QString kEngineering = u"工程硕士"_s;
const QString kTeacher = u"高校教师"_s;

const EntryKindRegistration registration{EntryKind{
    3, &zsDescriptor, [](AppState &state, EntryHost *host) -> EntryWindow * { return new frmEditZS(state, host); }}};

} // namespace

frmEditZS::Boxes::Boxes(const EntryDescriptor &d)
    : zylx(boxOfColumn(d, u"Zylx")),
      derived{boxOfColumn(d, u"Hsxwzydm"), boxOfColumn(d, u"Hsxwzymc"), boxOfColumn(d, u"Hsxwxkmlm"),
              boxOfColumn(d, u"Hsxwxkml"), boxOfColumn(d, u"Yjxkdm"), boxOfColumn(d, u"Yjxkmc")},
      byFirstLevel(boxOfColumn(d, u"Sfyjsy"))
{
}

frmEditZS::frmEditZS(AppState &state, EntryHost *host, QWidget *parent)
    : EntryWindow(state, host, zsDescriptor(), parent), m_b(descriptor())
{
    setObjectName(u"frmEditZS"_s);
}

QStringList frmEditZS::specialityTexts(const QString &zylx)
{
    struct Type
    {
        QStringList keys;
        QStringList texts;
    };
    static const QList<Type> types = {
        {{u"法律硕士"_s, u"E法律硕士"_s}, {u"200101"_s, u"法律硕士"_s, u"20"_s, u"专业硕士"_s, u"2001"_s, u"法律硕士"_s}},
        {{u"临床医学"_s, u"临床医学(同等学力)"_s}, {u"200501"_s, u"临床医学"_s, u"20"_s, u"专业硕士"_s, u"2005"_s, u"临床医学硕士"_s}},
        {{u"MBA"_s, u"EMBA"_s}, {u"200601"_s, u"工商管理硕士"_s, u"20"_s, u"专业硕士"_s, u"2006"_s, u"工商管理硕士"_s}},
        {{u"农业推广硕士"_s}, {u"200701"_s, u"农业推广硕士"_s, u"20"_s, u"专业硕士"_s, u"2007"_s, u"农业推广硕士"_s}},
        {{u"兽医硕士"_s}, {u"200801"_s, u"兽医硕士"_s, u"20"_s, u"专业硕士"_s, u"2008"_s, u"兽医硕士"_s}},
        {{u"MPA"_s}, {u"200901"_s, u"公共管理"_s, u"20"_s, u"专业硕士"_s, u"2009"_s, u"公共管理硕士"_s}},
        {{u"口腔医学"_s, u"口腔医学(同等学力)"_s}, {u"201001"_s, u"口腔医学"_s, u"20"_s, u"专业硕士"_s, u"2010"_s, u"口腔医学硕士"_s}},
        {{u"MPH"_s}, {u"201101"_s, u"公共卫生"_s, u"20"_s, u"专业硕士"_s, u"2011"_s, u"公共卫生硕士"_s}},
    };
    // Keys match after trimming, so " MBA " finds the MBA row; an unknown or empty type returns an
    // empty list.
    const QString key = zylx.trimmed();
    for (const Type &t : types) {
        if (t.keys.contains(key))
            return t.texts;
    }
    return {};
}

// The box is ignored, so every speciality lookup gets the same answer; the type text is compared
// exactly, without trimming.
QString frmEditZS::specialTable(int) const
{
    // The speciality lists: the engineering fields for engineering masters.
    return boxText(m_b.zylx) == kEngineering ? u"gcly"_s : u"bsxkzydm"_s;
}

bool frmEditZS::boxEnterSpecial(int box)
{
    // Enter in the speciality code or name runs the descriptor's code derivation.
    if (box == m_b.zylx) {
        const QString type = boxText(m_b.zylx);
        if (type.trimmed().isEmpty())
            return true;   // the focus stays while no type is given
        // A teacher goes to the speciality-name box, and any other non-blank type goes to Sfyjsy.
        focusBox(type == kTeacher ? m_b.name() : m_b.byFirstLevel);
        return true;
    }
    return false;
}

bool frmEditZS::listEnterSpecial(int box)
{
    const QString tag = boxTag(box);
    if (tag == u"Zylx"_s) {
        specialityType();
        return true;
    }
    // A code or name chosen from the list of an engineering master takes the fixed engineering
    // values instead of the derivation.
    if ((tag == u"Hsxwzydm"_s || tag == u"Hsxwzymc"_s) && boxText(m_b.zylx) == kEngineering) {
        engineeringField();
        return true;
    }
    return false;   // any other speciality: the descriptor's code derivation
}

void frmEditZS::specialityType()
{
    const QString type = boxText(m_b.zylx);
    // An engineering master writes nothing yet: the field is chosen next from the name box's list.
    if (type.trimmed() == kEngineering) {
        focusBox(m_b.name());
        return;
    }
    const QStringList texts = specialityTexts(type);
    if (!texts.isEmpty()) {
        // Writes min(list size, 6) texts in order; e.g. MPA puts 200901 in the speciality code, 20
        // in the category code and 2009 in the first-level code.
        for (int k = 0; k < texts.size() && k < int(m_b.derived.size()); ++k)
            writeBox(m_b.derived[k], texts.at(k));
        focusBox(m_b.byFirstLevel);
        return;
    }
    focusBox(type == kTeacher ? m_b.name() : m_b.byFirstLevel);
}

void frmEditZS::engineeringField()
{
    // The speciality code and name keep what the list gave; only the category and first-level
    // code/name boxes are written.
    writeBox(m_b.category(), u"20"_s);
    writeBox(m_b.derived[3], u"专业硕士"_s);
    writeBox(m_b.firstLevel(), u"2003"_s);
    writeBox(m_b.derived[5], u"工程硕士"_s);
    focusBox(m_b.byFirstLevel);
}
