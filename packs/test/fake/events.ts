/**
 * Event signals of the fake world. A before-event calls its subscribers at
 * once, while the game is deciding, in restricted execution, and may be
 * changed by them (the damage of a hurt); an after-event is queued and
 * delivered when the tick ends, in read-write execution. An error thrown by
 * a subscriber is recorded by the world, as the game logs it, and the other
 * subscribers still run.
 */
import { inMode, UnsupportedError } from "./surface.js";

/** What a world does with its scripts' callbacks: run them, timing them and recording their errors. */
export interface CallbackRunner {
  runCallback(what: string, callback: () => void): void;
  queueAfterEvent(delivery: () => void): void;
}

interface Subscription<E> {
  callback: (event: E) => void;
  accepts: (event: E) => boolean;
}

/**
 * The options a signal understands: each one turns into a test of the
 * event. An option the fake does not implement is refused at subscription.
 */
export type OptionFilters<E> = Record<string, (value: any) => (event: E) => boolean>;

class Signal<E> {
  private subscriptions: Subscription<E>[] = [];

  constructor(
    protected readonly runner: CallbackRunner,
    protected readonly name: string,
    private readonly filters: OptionFilters<E>,
  ) {}

  subscribe(callback: (event: E) => void, options?: Record<string, unknown>): (event: E) => void {
    if (typeof callback !== "function") throw new TypeError(`${this.name}.subscribe needs a function`);
    const tests: ((event: E) => boolean)[] = [];
    for (const [key, value] of Object.entries(options ?? {})) {
      if (value === undefined) continue;
      const filter = this.filters[key];
      if (filter === undefined) throw new UnsupportedError(`option ${key} of ${this.name}.subscribe`);
      tests.push(filter(value));
    }
    this.subscriptions.push({ callback, accepts: (event) => tests.every((test) => test(event)) });
    return callback;
  }

  unsubscribe(callback: (event: E) => void): void {
    this.subscriptions = this.subscriptions.filter((s) => s.callback !== callback);
  }

  get subscriberCount(): number {
    return this.subscriptions.length;
  }

  /** The subscribers as they are now; one that subscribes while they run waits for the next event. */
  protected current(): Subscription<E>[] {
    return [...this.subscriptions];
  }
}

export class BeforeSignal<E> extends Signal<E> {
  /** Calls every subscriber now, in restricted execution; they may change `event`. */
  fire(event: E): void {
    for (const subscription of this.current()) {
      if (!subscription.accepts(event)) continue;
      this.runner.runCallback(`${this.name} callback`, () => inMode("restricted", () => subscription.callback(event)));
    }
  }
}

export class AfterSignal<E> extends Signal<E> {
  /** Queues the event for the end of the tick, for the subscribers there are then. */
  fire(event: E): void {
    this.runner.queueAfterEvent(() => {
      for (const subscription of this.current()) {
        if (!subscription.accepts(event)) continue;
        this.runner.runCallback(`${this.name} callback`, () => inMode("normal", () => subscription.callback(event)));
      }
    });
  }
}
