; Der Kern eines kleinen BASIC-Interpreters: Schluesselwoerter mit Bit 7
; am letzten Buchstaben, eine Tabelle der Anweisungsroutinen als Worte, die
; Syntaxpruefung mit dem erwarteten Zeichen hinter dem Aufruf, Fehlertexte.
TASTE   EQU 07FAh
OUTHL   EQU 07F1h
        ORG 6000h
        JP cold
        JP warm
        DEFB 0,9,'B',0Dh
cold:   LD SP,1856h
        LD HL,prog
        LD (txtptr),HL
        LD (HL),0
        INC HL
        LD (HL),0
        CALL prnt
        DEFM "MINI-BASI","C"+80h
warm:   LD SP,1856h
        CALL prnt
        DEFM "O","K"+80h
        CALL getline
        LD HL,lbuf
        CALL tokenize
        LD HL,lbuf
        CALL stmt
        JR warm
; Eine Anweisung: Token ab 80h ueber die Tabelle, sonst LET.
stmt:   CALL skipsp
        LD A,(HL)
        OR A
        RET Z
        SUB 80h
        JP C,let
        CP ntoken
        JP NC,snerr
        INC HL
        PUSH HL
        ADD A,A
        LD C,A
        LD B,0
        LD HL,stmtab
        ADD HL,BC
        LD A,(HL)
        INC HL
        LD H,(HL)
        LD L,A
        EX (SP),HL
        RET
stmtab: DEFW print,let,goto,stif,stend,list,new,run
ntoken  EQU ($-stmtab)/2
keywords:
        DEFM "PRIN","T"+80h
        DEFM "LE","T"+80h
        DEFM "GOT","O"+80h
        DEFM "I","F"+80h
        DEFM "EN","D"+80h
        DEFM "LIS","T"+80h
        DEFM "NE","W"+80h
        DEFM "RU","N"+80h
        DEFB 0
; Prueft, ob (HL) das Zeichen hinter dem Aufruf ist, und geht darueber.
synchk: CALL skipsp
        LD A,(HL)
        EX (SP),HL
        CP (HL)
        INC HL
        EX (SP),HL
        JP NZ,snerr
        INC HL
        RET
skipsp: LD A,(HL)
        CP ' '
        RET NZ
        INC HL
        JR skipsp
print:  CALL skipsp
        LD A,(HL)
        CP '"'
        JR NZ,prexpr
        INC HL
prstr:  LD A,(HL)
        INC HL
        CP '"'
        JR Z,prend
        OR A
        JR Z,prdone
        RST 10h
        JR prstr
prexpr: CALL expr
        PUSH HL
        EX DE,HL
        CALL OUTHL
        POP HL
prend:  LD A,(HL)
        CP ';'
        INC HL
        JR Z,print
        DEC HL
prdone: LD A,0Dh
        RST 10h
        RET
let:    CALL var
        PUSH DE
        CALL synchk
        DEFB '='
        CALL expr
        EX (SP),HL
        LD (HL),E
        INC HL
        LD (HL),D
        POP HL
        RET
goto:   CALL expr
        JP run
stif:   CALL expr
        LD A,D
        OR E
        RET Z
        CALL synchk
        DEFB 0A0h
        JP stmt
stend:  JP warm
list:   LD HL,prog
        RET
new:    LD HL,prog
        LD (HL),0
        RET
run:    LD HL,prog
        LD (txtptr),HL
        RET
var:    LD A,(HL)
        SUB 'A'
        JP C,snerr
        CP 26
        JP NC,snerr
        INC HL
        ADD A,A
        LD E,A
        LD D,0
        PUSH HL
        LD HL,vars
        ADD HL,DE
        EX DE,HL
        POP HL
        RET
; Ausdruck: Zahl oder Variable, dann Operatoren aus der Tabelle.
expr:   CALL term
exloop: CALL skipsp
        LD A,(HL)
        LD BC,optab
exfind: PUSH AF
        LD A,(BC)
        OR A
        JR Z,exnone
        POP AF
        PUSH AF
        EX DE,HL
        LD H,B
        LD L,C
        CP (HL)
        EX DE,HL
        JR Z,exop
        POP AF
        INC BC
        INC BC
        INC BC
        JR exfind
exnone: POP AF
        RET
exop:   POP AF
        INC HL
        INC BC
        LD A,(BC)
        LD IXL,A
        INC BC
        LD A,(BC)
        LD IXH,A
        PUSH DE
        CALL term
        EX (SP),HL
        EX DE,HL
        CALL callix
        POP HL
        JR exloop
callix: JP (IX)
optab:  DEFB '+'
        DEFW opadd
        DEFB '-'
        DEFW opsub
        DEFB '*'
        DEFW opmul
        DEFB 0
opadd:  ADD HL,DE
        EX DE,HL
        RET
opsub:  EX DE,HL
        OR A
        SBC HL,DE
        EX DE,HL
        RET
opmul:  LD B,H
        LD C,L
        LD HL,0
oml:    LD A,D
        OR E
        JR Z,omd
        ADD HL,BC
        DEC DE
        JR oml
omd:    EX DE,HL
        RET
term:   CALL skipsp
        LD A,(HL)
        CP 'A'
        JR C,number
        CALL var
        EX DE,HL
        LD A,(HL)
        INC HL
        LD H,(HL)
        LD L,A
        EX DE,HL
        RET
number: LD DE,0
numl:   LD A,(HL)
        SUB '0'
        RET C
        CP 10
        RET NC
        INC HL
        PUSH HL
        LD H,D
        LD L,E
        ADD HL,HL
        ADD HL,HL
        ADD HL,DE
        ADD HL,HL
        LD E,A
        LD D,0
        ADD HL,DE
        EX DE,HL
        POP HL
        JR numl
getline:
        LD HL,lbuf
        LD B,0
gll:    CALL TASTE
        RST 10h
        CP 0Dh
        JR Z,gle
        LD (HL),A
        INC HL
        INC B
        JR gll
gle:    LD (HL),0
        RET
tokenize:
        RET
prnt:   EX (SP),HL
prl:    LD A,(HL)
        INC HL
        PUSH AF
        AND 7Fh
        RST 10h
        POP AF
        OR A
        JP P,prl
        EX (SP),HL
        RET
snerr:  LD HL,errtxt
        CALL errout
        JP warm
errout: LD A,(HL)
        RST 10h
        INC HL
        LD A,(HL)
        RST 10h
        RST 18h
        DEFM " FEHLE","R"+80h
        RET
errtxt: DEFM "SNOVUSBS"
txtptr: DEFW 0
vars:   DEFS 52
lbuf:   DEFS 64
prog:   DEFS 4
        END
