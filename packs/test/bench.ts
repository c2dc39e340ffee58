/**
 * The script time of both combat packs per tick in a busy world (4 players,
 * 50 mobs: busy_world.ts), for `make bench`. The baseline is the same fight
 * in a world without packs, measured in the same run: the fake world's own
 * cost of a tick. Runs the two alternately and prints the medians, one
 * `name value` line each:
 *   packs_script_us_per_tick  time in the packs' callbacks per tick
 *   packs_tick_us             a whole tick with the packs
 *   bare_tick_us              a whole tick without them
 */
import { performance } from "node:perf_hooks";
import { busyWorld } from "./busy_world.js";
import { JAVA_COMBAT, openWorld, WEAPONS } from "./world.js";

const TICKS = 1000;
const RUNS = 5;

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] as number;
}

async function measure(packs: string[]): Promise<{ tickUs: number; scriptUs: number }> {
  const game = await openWorld(packs);
  const fight = busyWorld(game, 4, 50, 20240101, packs.includes(WEAPONS));
  fight.run(100);
  const scriptBefore = game.scriptMilliseconds;
  const start = performance.now();
  fight.run(TICKS);
  const elapsed = performance.now() - start;
  if (game.errors.length > 0) throw new Error(`handler errors: ${String(game.errors[0]?.error)}`);
  return { tickUs: (elapsed * 1000) / TICKS, scriptUs: ((game.scriptMilliseconds - scriptBefore) * 1000) / TICKS };
}

const bare: number[] = [];
const packsTick: number[] = [];
const script: number[] = [];
for (let run = 0; run < RUNS; run++) {
  bare.push((await measure([])).tickUs);
  const loaded = await measure([JAVA_COMBAT, WEAPONS]);
  packsTick.push(loaded.tickUs);
  script.push(loaded.scriptUs);
}
console.log(`packs_script_us_per_tick ${median(script).toFixed(2)}`);
console.log(`packs_tick_us ${median(packsTick).toFixed(2)}`);
console.log(`bare_tick_us ${median(bare).toFixed(2)}`);
