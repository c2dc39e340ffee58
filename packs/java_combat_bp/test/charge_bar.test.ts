/** The charge bar's fill, its title text and when a new title is sent. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { BAR_HIDDEN, barFill, barStayTicks, barTitle, barUpdate } from "../scripts/charge_bar.js";

test("the fill is charge × 17 pixels, at most 16, and none at full charge", () => {
  const cases: [number, number | undefined][] = [
    [0, 0],
    [0.05, 0],
    [0.06, 1],
    [0.5, 8],
    [0.99, 16],
    [1, undefined],
  ];
  for (const [charge, fill] of cases) assert.equal(barFill(charge), fill, `charge ${charge}`);
});

test("titles name the fill or hide the bar", () => {
  assert.equal(barTitle(0), "jcbar:0");
  assert.equal(barTitle(16), "jcbar:16");
  assert.equal(barTitle(undefined), BAR_HIDDEN);
});

test("a title is sent only when the bar changes", () => {
  assert.equal(barUpdate(undefined, 1), undefined, "nothing to hide at first");
  assert.equal(barUpdate(undefined, 0), "jcbar:0");
  assert.equal(barUpdate("jcbar:0", 0.04), undefined, "same pixel count");
  assert.equal(barUpdate("jcbar:0", 0.1), "jcbar:1");
  assert.equal(barUpdate("jcbar:16", 1), BAR_HIDDEN);
  assert.equal(barUpdate(BAR_HIDDEN, 1), undefined, "hidden stays hidden without titles");
});

test("a charging sword sends at most one title per pixel", () => {
  let shown: string | undefined;
  let sent = 0;
  for (let tick = 0; tick <= 40; tick++) {
    const update = barUpdate(shown, Math.min(1, tick / 12.5));
    if (update !== undefined) {
      shown = update;
      sent++;
    }
  }
  assert.equal(shown, BAR_HIDDEN);
  assert.ok(sent <= 14, `${sent} titles for 13 ticks of charging`);
});

test("a bar title outlasts the charge", () => {
  assert.equal(barStayTicks(12.5), 33);
  assert.equal(barStayTicks(-1), 20);
});
