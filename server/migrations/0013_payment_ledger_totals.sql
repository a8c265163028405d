-- The ledger's totals over a period (count and sum of every matching payment) read this
-- index alone instead of every payment's row: the year's page of a busy company sums
-- about 200,000 payments on every opening.
CREATE INDEX payment_ledger_day_amounts ON payment_ledger (company_id, paid_on, amount_cents);
