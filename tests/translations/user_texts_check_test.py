#!/usr/bin/env python3
"""The check that no user text bypasses the translation system: what it flags and what
it lets pass, on small sources written to a temporary folder."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import check_user_texts  # noqa: E402


def flagged(source, name="widget.cpp"):
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / name
        path.write_text(source, encoding="utf-8")
        return sorted(line for line, _ in check_user_texts.problems_in(path))


class UserTextsCheck(unittest.TestCase):
    def test_literals_that_reach_a_user_are_flagged_on_their_line(self):
        cases = [
            ('label->setText(QStringLiteral("Volume"));', [1]),
            ('label->setText("Volume");', [1]),
            ('box->setToolTip(QString::fromUtf8("Lautstärke"));', [1]),
            ('b->setText(on ? tr("Stop") : QStringLiteral("Play"));', [1]),
            ('menu.addAction(QStringLiteral("&Quit"), this, [this] { quit(); });', [1]),
            ('auto* a = new QAction(QStringLiteral("Split"), this);', [1]),
            ('QMessageBox box(QMessageBox::Warning, tr("T"), QStringLiteral("Text"));', [1]),
            ('desktop.showMessage(this, {kTitle,\n    QStringLiteral("A station needs a name.")});', [2]),
            ('l->setText(QStringLiteral("Volume: ") + tr("x"));', [1]),
            ('say(QStringLiteral("Searching..."));', [1]),
            ('Describe(w, "nameField", QStringLiteral("Name"), tr("Finds"));', [1]),
            ('setText(Tr("live"));', [1]),
        ]
        for source, lines in cases:
            with self.subTest(source=source):
                self.assertEqual(flagged(source), lines)

    def test_translated_and_wordless_texts_pass(self):
        cases = [
            'label->setText(tr("Volume: %1%").arg(QLocale().toString(v)));',
            'label->setText(QCoreApplication::translate("Ctx", "Volume"));',
            'w->setObjectName(QStringLiteral("volumeLabel"));',
            'Describe(w, "nameField", tr("Name"), tr("Finds"));',
            'box->addItem(QStringLiteral("%1 (%2)").arg(name).arg(count), key);',
            'label->setText(QStringLiteral(" (*.m3u *.pls);;"));',
            'label->setText(tr("x").arg(QStringLiteral("HLS")));',
            '// label->setText(QStringLiteral("Volume"));',
            'constexpr char kSave[] = QT_TRANSLATE_NOOP("Dialog", "&Save");',
        ]
        for source in cases:
            with self.subTest(source=source):
                self.assertEqual(flagged(source), [])

    def test_listed_exceptions_pass_only_in_their_file(self):
        source = 'tray.showBalloon(QStringLiteral("Quillon"), title, 5000);'
        self.assertEqual(flagged(source, "title_balloons.cpp"), [])
        self.assertEqual(flagged(source, "tray_menu.cpp"), [1])


if __name__ == "__main__":
    unittest.main()
