/**
 * The charge bar under the crosshair. The resource pack draws it from the
 * title text: a title "jcbar:N" (N = 0 … 16) shows the bar with N of its 16
 * pixels filled and hides the game's own title box; "jcbar:full" hides the
 * bar. The script sends a title only when the drawn bar changes, so the bar
 * does not flash.
 */

/** Prefix of every title that drives the bar. */
export const BAR_MARKER = "jcbar:";

/** The title that hides the bar. */
export const BAR_HIDDEN = `${BAR_MARKER}full`;

/** Pixels in the full bar; the computer edition fills (charge × 17) of them. */
export const BAR_PIXELS = 16;

/** Pixels filled at this charge, or undefined when the bar is hidden (full charge). */
export function barFill(charge: number): number | undefined {
  if (charge >= 1) return undefined;
  return Math.min(BAR_PIXELS, Math.max(0, Math.floor(charge * (BAR_PIXELS + 1))));
}

/** The title text that draws this fill. */
export function barTitle(fill: number | undefined): string {
  return fill === undefined ? BAR_HIDDEN : `${BAR_MARKER}${fill}`;
}

/**
 * The title to send now, or undefined when the bar on screen is already
 * right. `shown` is the last title sent (undefined before the first).
 */
export function barUpdate(shown: string | undefined, charge: number): string | undefined {
  const wanted = barTitle(barFill(charge));
  if (wanted === shown) return undefined;
  // A player who never charged has no bar to hide.
  if (shown === undefined && wanted === BAR_HIDDEN) return undefined;
  return wanted;
}

/** Ticks a bar title stays: until the charge is full, and some more in case a tick is late. */
export function barStayTicks(ticksToFull: number): number {
  return Math.ceil(Math.max(0, ticksToFull)) + 20;
}
