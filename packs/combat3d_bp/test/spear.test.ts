/** The spear's longer reach. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { extendedReachTarget } from "../scripts/spear.js";

test("the spear lands only what the normal reach misses, up to 5 blocks, not through blocks", () => {
  const cases: [string, { id: string; distance: number }[], number | undefined, string | undefined][] = [
    ["nothing along the look", [], undefined, undefined],
    ["within normal reach: the game's own hit", [{ id: "a", distance: 2.5 }], undefined, undefined],
    ["beyond normal reach", [{ id: "a", distance: 4.2 }], undefined, "a"],
    ["nearest of several", [{ id: "far", distance: 4.8 }, { id: "near", distance: 3.4 }], undefined, "near"],
    ["a near mob shields the far one", [{ id: "far", distance: 4.5 }, { id: "near", distance: 2 }], undefined, undefined],
    ["too far", [{ id: "a", distance: 5.5 }], undefined, undefined],
    ["behind a wall", [{ id: "a", distance: 4 }], 3.5, undefined],
    ["wall behind the mob", [{ id: "a", distance: 4 }], 4.6, "a"],
  ];
  for (const [what, hits, block, expected] of cases) assert.equal(extendedReachTarget(hits, block)?.id, expected, what);
});
