"""The picture check of the generators: the shared command line on a small
generator of its own, and Quadrel's checks of sizes, keys and layouts on its
real pictures with one fault put in at a time."""

import contextlib
import io
import os
import shutil
import tempfile
import unittest

import numpy as np
from PIL import Image

import art_common
import quadrel_art


def tiny_draw(out, only=None, quiet=False):
    """A generator of three pictures: two skins and an icon."""
    for skin, colour in (("graphics", (10, 20, 30)), ("skins/night", (200, 0, 200))):
        if only and only not in skin:
            continue
        art_common.save_png(os.path.join(out, "game/content", skin, "a.png"),
                            Image.new("RGB", (4, 3), colour))
    art_common.save_png(os.path.join(out, "packaging/game.png"), Image.new("RGB", (2, 2)))


def run(argv, validate=None):
    """Runs the shared command line; answers (exit code, printed lines)."""
    text = io.StringIO()
    with contextlib.redirect_stdout(text):
        code = art_common.main(argv, "tiny", tiny_draw, ["graphics", "night"], validate,
                               owned=["game/content"])
    return code, text.getvalue().splitlines()


class SharedCommandLine(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        self.assertEqual(run(["--out", self.root, "--quiet"])[0], 0)

    def path(self, rel):
        return os.path.join(self.root, rel)

    def test_a_fresh_drawing_passes(self):
        self.assertEqual(run(["--out", self.root, "--check"]), (0, ["tiny pictures: ok"]))

    def test_each_fault_is_named_and_fails_the_check(self):
        def changed_pixel():
            im = Image.open(self.path("game/content/graphics/a.png")).convert("RGB")
            im.putpixel((1, 1), (11, 20, 30))
            im.save(self.path("game/content/graphics/a.png"))

        def stray_file():
            Image.new("RGB", (1, 1)).save(self.path("game/content/skins/night/old.png"))

        cases = [
            (changed_pixel, "game/content/graphics/a.png differs from what the script draws"),
            (lambda: os.remove(self.path("packaging/game.png")), "packaging/game.png is not committed"),
            (stray_file, "game/content/skins/night/old.png is not drawn by the script"),
        ]
        for fault, line in cases:
            with self.subTest(line):
                shutil.rmtree(self.root)
                run(["--out", self.root, "--quiet"])
                fault()
                code, lines = run(["--out", self.root, "--check"])
                self.assertEqual(code, 1)
                self.assertEqual(lines, [line, "tiny pictures: 1 problems"])

    def test_files_beside_the_owned_folders_are_left_alone(self):
        with open(self.path("packaging/game.desktop"), "w") as f:
            f.write("[Desktop Entry]\n")
        self.assertEqual(run(["--out", self.root, "--check"])[0], 0)

    def test_the_game_checks_come_first_and_fail_the_check(self):
        code, lines = run(["--out", self.root, "--check"], validate=lambda root: ["too dark"])
        self.assertEqual((code, lines), (1, ["too dark", "tiny pictures: 1 problems"]))

    def test_only_draws_one_skin_and_is_refused_with_check(self):
        out = os.path.join(self.root, "one")
        self.assertEqual(run(["--out", out, "--only", "night"])[0], 0)
        self.assertTrue(os.path.exists(os.path.join(out, "game/content/skins/night/a.png")))
        self.assertFalse(os.path.exists(os.path.join(out, "game/content/graphics/a.png")))
        with contextlib.redirect_stderr(io.StringIO()), self.assertRaises(SystemExit):
            run(["--out", self.root, "--check", "--only", "night"])


class QuadrelPictureChecks(unittest.TestCase):
    """Each case puts one fault into a copy of the real pictures and expects
    exactly the line that names it."""

    @classmethod
    def setUpClass(cls):
        cls.drawn = tempfile.mkdtemp()
        quadrel_art.draw(cls.drawn, None, True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.drawn)

    def setUp(self):
        self.fresh()

    def fresh(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        shutil.copytree(os.path.join(self.drawn, "quadrel"), os.path.join(self.root, "quadrel"))

    def skin(self, name, fname=""):
        folder = "graphics" if name == "default" else os.path.join("skins", name)
        return os.path.join(self.root, "quadrel", "content", folder, fname)

    def edit(self, name, fname, change):
        path = self.skin(name, fname)
        im = Image.open(path)
        a = np.asarray(im).copy()
        change(a)
        Image.fromarray(a, im.mode).save(path)
        return path

    def test_the_drawn_pictures_pass(self):
        self.assertEqual(quadrel_art.validate(self.root), [])

    def test_faults(self):
        def cursor_on_the_block(a):
            a[11, 11] = (255, 255, 255)     # the middle of every block

        def narrow_item(a):
            a[:, -3:] = art_common.MAGENTA  # see-through right edge

        def light_rows(a):
            a[64:80, 40:300] = (120, 120, 140)  # the first row's stripe

        def near_key(a):
            a[0, 0] = (250, 2, 252)         # magenta once in 16 bits

        def opaque_go(a):
            a[..., 3] = 255

        cases = [
            ("candy", "cursor.png", cursor_on_the_block,
             ["cursor.png: covers 1 pixels of colour %d's block" % c for c in range(5)]),
            ("neon", "play2.png", narrow_item, ["play2.png: does not fill its hit rectangle"]),
            ("default", "highscores.png", light_rows,
             ["highscores.png: row 1 gives text in %s a contrast below 3.0 on 100%% of it" % (c,)
              for c in ((102, 115, 152), (255, 115, 152))]),
            ("candy", "titlescreen.png", near_key,
             ["titlescreen.png: 1 pixels turn see-through on a 16-bit screen"]),
            ("neon", "go.png", opaque_go, ["go.png: no see-through and solid parts in its alpha"]),
        ]
        for name, fname, change, lines in cases:
            with self.subTest(skin=name, picture=fname):
                self.fresh()
                path = self.edit(name, fname, change)
                self.assertEqual(quadrel_art.validate(self.root),
                                 [os.path.join(os.path.dirname(path), l) for l in lines])

    def test_a_skin_lacking_a_picture_or_holding_a_stray_file(self):
        os.remove(self.skin("neon", "intro2.png"))
        Image.new("RGB", (1, 1)).save(self.skin("neon", "extra.png"))
        folder = self.skin("neon").rstrip("/")
        self.assertEqual(quadrel_art.validate(self.root),
                         ["%s: intro2.png is missing" % folder,
                          "%s: extra.png is not a picture of a skin" % folder])

    def test_a_picture_of_the_wrong_size_or_kind(self):
        Image.new("RGBA", (123, 32)).save(self.skin("default", "quit1.png"))
        Image.new("RGB", (22, 23)).save(self.skin("candy", "cursor.png"))
        self.assertEqual(quadrel_art.validate(self.root), [
            self.skin("default", "quit1.png") + ": 123x32 RGBA, wanted 123x32 RGB",
            self.skin("candy", "cursor.png") + ": 22x23 RGB, wanted 23x23 RGB"])


if __name__ == "__main__":
    unittest.main()
