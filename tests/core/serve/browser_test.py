#!/usr/bin/python3
"""The household pages in a real browser, as a phone (390 x 844) and a tablet (820 x 1180) show them:
Debian's chromium, headless, driven through chromium-driver by python3-selenium. The built saffin
serves a fresh data folder filled by its own import ("saffin serve --port 0"); each page is laid out
for the device's width, with no horizontal scrolling and text of at least 16 px; the search finds a
recipe by an ingredient word; cook mode steps forward and back; a tick survives a reload and a
restart of the server. Screenshots of every page, in English and German, light and dark, go to the
folder named third."""
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from portable_program import portable_program  # noqa: E402

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

executable, source_dir, shots = sys.argv[1], sys.argv[2], sys.argv[3]
fixtures = os.path.join(source_dir, "tests", "core", "import", "fixtures")
failures = []
SIZES = {"phone": (390, 844), "tablet": (820, 1180)}


def check(what, condition):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


class Serving:
    """saffin serve on a free port of 127.0.0.1, its address read from the first line it prints."""

    def __init__(self, program, env):
        self.process = subprocess.Popen([program, "serve", "--address", "127.0.0.1", "--port", "0"],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        first = self.process.stdout.readline().decode("utf-8").strip()
        if not first.startswith("Open: http://127.0.0.1:"):
            self.process.kill()
            raise SystemExit("unexpected first line: %r %r" % (first, self.process.stderr.read()))
        self.open_address = first[len("Open: "):]
        self.root = self.open_address.split("/?key=")[0]

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        code = self.process.wait(timeout=30)
        check("serve ends with 0 on SIGTERM", code == 0)


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--hide-scrollbars", "--force-device-scale-factor=1"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def as_device(driver, size, dark):
    width, height = SIZES[size]
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})


LAYOUT = """
const width = window.innerWidth;
const small = [];
for (const e of document.body.querySelectorAll('*')) {
  const style = getComputedStyle(e);
  if (style.display === 'none' || e.offsetParent === null && e.tagName !== 'BODY') continue;
  const ownText = Array.from(e.childNodes).some(n => n.nodeType === 3 && n.textContent.trim());
  if (ownText && parseFloat(style.fontSize) < 16) small.push(e.tagName + ':' + style.fontSize);
}
return {width: width, scroll: document.documentElement.scrollWidth, bodyFont: getComputedStyle(document.body).fontSize,
        small: small};
"""


def check_layout(driver, what, size):
    measured = driver.execute_script(LAYOUT)
    check("%s: laid out at the device's width (%s)" % (what, measured["width"]), measured["width"] == SIZES[size][0])
    check("%s: no horizontal scrolling (%s > %s)" % (what, measured["scroll"], measured["width"]),
          measured["scroll"] <= measured["width"])
    check("%s: body text at least 16 px (%s)" % (what, measured["bodyFont"]), float(measured["bodyFont"][:-2]) >= 16)
    check("%s: no text below 16 px %s" % (what, measured["small"]), not measured["small"])


def shoot(driver, name):
    os.makedirs(shots, exist_ok=True)
    driver.save_screenshot(os.path.join(shots, name + ".png"))


def walk_pages(driver, root, language, size, dark):
    """Every page at one size and colour scheme: layout checked, screenshot taken."""
    tag = "%s-%s-%s" % (language, size, "dark" if dark else "light")
    pages = [("home", "/"), ("search", "/?q=Bergk%C3%A4se"), ("category", "/category?d=1&v=3"),
             ("recipe", "/recipe?name=K%C3%A4sesp%C3%A4tzle"), ("cook", "/cook?name=K%C3%A4sesp%C3%A4tzle&step=2"),
             ("list", "/list"), ("plan", "/plan"), ("pie", "/recipe?name=Grandma%27s%20Apple%20Pie"),
             ("parts", "/recipe?name=Sticky%20Char%20Siu%20Pork"),
             ("parts-cook", "/cook?name=Sticky%20Char%20Siu%20Pork&step=3")]
    for name, path in pages:
        driver.get(root + path)
        check_layout(driver, "%s %s" % (tag, name), size)
        shoot(driver, "%s-%s" % (tag, name))


def run_checks(driver, serving, language):
    driver.get(serving.open_address)
    check("the key leaves the address", "key=" not in driver.current_url)
    check("%s: the first page opens" % language, driver.find_elements(By.ID, "q"))

    # The search field finds the recipe by an ingredient word.
    field = driver.find_element(By.ID, "q")
    field.send_keys("Bergkäse")
    field.submit()
    WebDriverWait(driver, 10).until(expected_conditions.presence_of_element_located((By.LINK_TEXT, "Käsespätzle")))
    driver.find_element(By.LINK_TEXT, "Käsespätzle").click()
    check("%s: the recipe opens from the search" % language, "Käsespätzle" in driver.find_element(By.TAG_NAME, "h1").text)

    # Cook mode: forward and back.
    driver.find_element(By.CSS_SELECTOR, "a.button.wide").click()
    step = lambda: driver.find_element(By.CSS_SELECTOR, "p.count").text
    first = step()
    check("%s: cook mode starts at step 1 (%s)" % (language, first), first.split()[1] == "1")
    driver.find_element(By.ID, "next").click()
    check("%s: next goes to step 2 (%s)" % (language, step()), step().split()[1] == "2")
    driver.find_element(By.ID, "previous").click()
    check("%s: previous goes back to step 1" % language, step() == first)


def parts_as_parts(driver, root):
    """An imported recipe: the description is no step, the servings are offered, cook mode turns only steps."""
    driver.get(root + "/recipe?name=Sticky%20Char%20Siu%20Pork")
    steps = driver.find_elements(By.CSS_SELECTOR, "ol.steps li")
    check("six steps, the first the page's first (%s)" % [s.text for s in steps[:1]],
          len(steps) == 6 and steps[0].text.startswith("Mix the hoisin"))
    check("the servings start at the recipe's own",
          driver.find_element(By.CSS_SELECTOR, "#factor option:checked").text.startswith("3"))
    driver.find_element(By.CSS_SELECTOR, "a.button.wide").click()
    check("cook mode counts the steps only (%s)" % driver.find_element(By.CSS_SELECTOR, "p.count").text,
          driver.find_element(By.CSS_SELECTOR, "p.count").text.endswith("6"))


def tick_survives(driver, program, env, serving):
    driver.get(serving.root + "/recipe?name=K%C3%A4sesp%C3%A4tzle")
    driver.find_element(By.CSS_SELECTOR, "form[action='/list/add'] button").click()
    try:
        WebDriverWait(driver, 10).until(expected_conditions.presence_of_element_located((By.CSS_SELECTOR, "p.note")))
    except Exception:
        check("added to the list (%s)" % driver.current_url, False)
    driver.get(serving.root + "/list")
    boxes = driver.find_elements(By.CSS_SELECTOR, "input.tick")
    check("the list shows the ingredients", len(boxes) >= 3)
    boxes[2].click()
    WebDriverWait(driver, 10).until(lambda d: not d.find_elements(By.CSS_SELECTOR, "input.tick")[2].get_attribute("disabled"))
    driver.refresh()
    check("a tick survives a reload", driver.find_elements(By.CSS_SELECTOR, "input.tick")[2].is_selected())
    serving.stop()
    again = Serving(program, env)
    driver.get(again.open_address)
    driver.get(again.root + "/list")
    boxes = driver.find_elements(By.CSS_SELECTOR, "input.tick")
    check("a tick survives a restart", len(boxes) > 2 and boxes[2].is_selected())
    check("only that tick", sum(1 for b in boxes if b.is_selected()) == 1)
    return again


with tempfile.TemporaryDirectory() as data:
    program, env = portable_program(executable, source_dir, data)
    imported = subprocess.run([program, "import", os.path.join(fixtures, "mmmmm.mmf"),
                               os.path.join(fixtures, "pancakes.cook"), os.path.join(fixtures, "card-with-notes.html")],
                              capture_output=True, env=env, timeout=120)
    check("the collection is imported", imported.returncode == 0)
    today = (time.time() // 86400) + 25569  # days since 30 December 1899
    with open(os.path.join(data, "Cal.dat"), "wb") as calendar:
        calendar.write(("%d\r\nKäsespätzle\r\n\r\n%d\r\nFluffy Pancakes\r\n\r\n" % (today, today + 7)).encode("utf-8"))
    with open(os.path.join(data, "Mlist.dat"), "wb") as favourites:
        favourites.write("Käsespätzle\r\n".encode("utf-8"))

    driver = browser()
    try:
        serving = Serving(program, env)
        as_device(driver, "phone", False)
        run_checks(driver, serving, "English")
        parts_as_parts(driver, serving.root)
        serving = tick_survives(driver, program, env, serving)
        for size in SIZES:
            for dark in (False, True):
                as_device(driver, size, dark)
                walk_pages(driver, serving.root, "en", size, dark)
        serving.stop()

        with open(os.path.join(data, "Lang.ini"), "wb") as settings:
            settings.write(b"German\r\n")
        serving = Serving(program, env)
        driver.get(serving.open_address)
        as_device(driver, "tablet", False)
        run_checks(driver, serving, "German")
        check("the pages speak German", driver.find_element(By.TAG_NAME, "html").get_attribute("lang") == "de")
        for size in SIZES:
            for dark in (False, True):
                as_device(driver, size, dark)
                walk_pages(driver, serving.root, "de", size, dark)
        serving.stop()
    finally:
        driver.quit()

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("all browser checks passed; screenshots in", shots)
