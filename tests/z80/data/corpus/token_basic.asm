; Ein BASIC mit Token: die Anweisungen ueber eine Worttabelle, deren Index
; mit RLCA verdoppelt und ueber PUSH DE / RET angesprungen wird; die
; Funktionen ueber ADD HL,HL und JP (HL); die Operatoren erst ueber eine
; Tabelle von Arten, dann ueber eine Worttabelle und eine gemeinsame
; JP-(HL)-Routine. Die Syntaxpruefung ist RST 20h, dessen Vektor das
; Programm bei 180Ch setzt, mit dem erwarteten Zeichen hinter dem RST; die
; Pruefung eines Zeichens mit Sprungweite (TSTC) steht hinter einem CALL.
OUTHL   EQU 07F1h
TASTE   EQU 07FAh
RST20V  EQU 180Ch
        ORG 4000h
        JP cold
        JP warm
cold:   LD SP,1900h
        LD HL,synchk
        LD (RST20V),HL
        LD A,0C3h
        LD (180Bh),A
        LD HL,progbuf
        LD (txtend),HL
        CALL msg
        DEFB "BASIC 2.1",0
warm:   LD SP,1900h
        CALL msg
        DEFB 0Dh,"BEREIT",0
        CALL inline
        LD HL,linebuf
        CALL crunch
        LD HL,linebuf
        CALL exec
        JR warm

; Eine Anweisung ausfuehren: Token 80h bis 8Bh ueber stmtab.
exec:   CALL blank
        LD A,(HL)
        OR A
        RET Z
        CP 80h
        JP C,let
        CP 80h+nstmt
        JP NC,snerr
        INC HL
        AND 7Fh
        RLCA
        LD E,A
        LD D,0
        PUSH HL
        LD HL,stmtab
        ADD HL,DE
        LD E,(HL)
        INC HL
        LD D,(HL)
        POP HL
        PUSH DE
        RET

stmtab: DEFW sprint,let,sgoto,sif,sinput,sfor,snext,send,slist,snew,srun,srem
nstmt   EQU ($-stmtab)/2

; Schluesselwoerter, das letzte Zeichen mit Bit 7.
keyw:   DEFM "PRIN","T"+80h
        DEFM "LE","T"+80h
        DEFM "GOT","O"+80h
        DEFM "I","F"+80h
        DEFM "INPU","T"+80h
        DEFM "FO","R"+80h
        DEFM "NEX","T"+80h
        DEFM "EN","D"+80h
        DEFM "LIS","T"+80h
        DEFM "NE","W"+80h
        DEFM "RU","N"+80h
        DEFM "RE","M"+80h
        DEFM "AB","S"+80h
        DEFM "RN","D"+80h
        DEFM "PEE","K"+80h
        DEFB 0

; Syntaxpruefung: (HL) muss das Zeichen hinter dem RST 20h sein.
synchk: CALL blank
        EX (SP),HL
        LD A,(HL)
        INC HL
        EX (SP),HL
        CP (HL)
        JP NZ,snerr
        INC HL
        RET

; TSTC: ist (DE) das Zeichen hinter dem Aufruf, geht es hinter dem
; zweiten Byte weiter, sonst um dessen Wert weiter vorn.
tstc:   EX (SP),HL
        CALL blankde
        LD A,(DE)
        CP (HL)
        INC HL
        JR Z,tc1
        PUSH BC
        LD C,(HL)
        LD B,0
        ADD HL,BC
        POP BC
        DEC DE
tc1:    INC DE
        INC HL
        EX (SP),HL
        RET

blank:  LD A,(HL)
        CP ' '
        RET NZ
        INC HL
        JR blank
blankde:
        LD A,(DE)
        CP ' '
        RET NZ
        INC DE
        JR blankde

sprint: EX DE,HL
        CALL tstc
        DEFB '"'
        DEFB pr2-$-1
pr1:    LD A,(DE)
        INC DE
        CP '"'
        JR Z,pr3
        OR A
        JR Z,pr4
        RST 10h
        JR pr1
pr2:    EX DE,HL
        CALL expr
        PUSH HL
        EX DE,HL
        CALL OUTHL
        POP HL
        EX DE,HL
pr3:    CALL tstc
        DEFB ';'
        DEFB pr4-$-1
        EX DE,HL
        JR sprint
pr4:    LD A,0Dh
        RST 10h
        EX DE,HL
        RET

let:    CALL var
        PUSH DE
        RST 20h
        DEFB '='
        CALL expr
        EX DE,HL
        EX (SP),HL
        LD (HL),E
        INC HL
        LD (HL),D
        POP HL
        RET

sgoto:  CALL expr
        CALL findln
        JP C,ulerr
        LD (curln),HL
        RET

sif:    CALL expr
        LD A,D
        OR E
        JP Z,srem
        RST 20h
        DEFB 8Eh
        JP exec

sinput: CALL var
        PUSH HL
        PUSH DE
        LD A,'?'
        RST 10h
        CALL inline
        LD HL,linebuf
        CALL number
        EX DE,HL
        POP HL
        LD (HL),E
        INC HL
        LD (HL),D
        POP HL
        RET

sfor:   CALL var
        LD (forvar),DE
        RST 20h
        DEFB '='
        CALL expr
        LD (forstart),DE
        RST 20h
        DEFB 'T'
        CALL expr
        LD (forend),DE
        LD (forline),HL
        PUSH HL
        LD HL,(forvar)
        LD DE,(forstart)
        LD (HL),E
        INC HL
        LD (HL),D
        POP HL
        RET

snext:  PUSH HL
        LD HL,(forvar)
        LD E,(HL)
        INC HL
        LD D,(HL)
        INC DE
        LD (HL),D
        DEC HL
        LD (HL),E
        LD HL,(forend)
        OR A
        SBC HL,DE
        POP HL
        RET C
        LD HL,(forline)
        RET

send:   JP warm

slist:  LD HL,progbuf
sl1:    LD A,(HL)
        OR A
        RET Z
        CP 80h
        JR C,sl2
        PUSH HL
        CALL keyword
        POP HL
        INC HL
        JR sl1
sl2:    RST 10h
        INC HL
        JR sl1

snew:   LD HL,progbuf
        LD (txtend),HL
        LD (HL),0
        RET

srun:   LD HL,progbuf
        LD (curln),HL
        RET

srem:   LD A,(HL)
        OR A
        RET Z
        INC HL
        JR srem

; Das Schluesselwort zum Token in A ausgeben.
keyword:
        AND 7Fh
        LD B,A
        LD HL,keyw
kw1:    LD A,B
        OR A
        JR Z,kw3
kw2:    BIT 7,(HL)
        INC HL
        JR Z,kw2
        DEC B
        JR kw1
kw3:    LD A,(HL)
        AND 7Fh
        RST 10h
        BIT 7,(HL)
        INC HL
        JR Z,kw3
        RET

var:    CALL blank
        LD A,(HL)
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

; Ausdruck: Term, dann Operatoren ueber ihre Art und die Worttabelle.
expr:   CALL term
ex1:    CALL blank
        LD A,(HL)
        SUB '*'
        RET C
        CP 6
        RET NC
        PUSH HL
        LD E,A
        LD D,0
        LD HL,opkind
        ADD HL,DE
        LD A,(HL)
        ADD A,A
        LD E,A
        LD HL,opfun
        ADD HL,DE
        LD A,(HL)
        INC HL
        LD H,(HL)
        LD L,A
        EX (SP),HL
        INC HL
        PUSH DE
        CALL term
        EX (SP),HL
        EX DE,HL
        POP BC
        EX (SP),HL
        PUSH BC
        CALL callhl
        POP HL
        JR ex1

callhl: JP (HL)

; * + , - . /  ->  Art 0 mal, 1 plus, 4 keine, 2 minus, 4 keine, 3 durch
opkind: DEFB 0,1,4,2,4,3
opfun:  DEFW opmul,opadd,opsub,opdiv,snerr

opadd:  EX DE,HL
        ADD HL,DE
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
om1:    LD A,D
        OR E
        JR Z,om2
        ADD HL,BC
        DEC DE
        JR om1
om2:    EX DE,HL
        RET
opdiv:  LD B,H
        LD C,L
        EX DE,HL
        LD DE,0
od1:    OR A
        SBC HL,BC
        JR C,od2
        INC DE
        JR od1
od2:    RET

term:   CALL blank
        LD A,(HL)
        CP 0C0h
        JR NC,func
        CP 'A'
        JR C,number
        CALL var
        EX DE,HL
        LD E,(HL)
        INC HL
        LD D,(HL)
        EX DE,HL
        RET

; Funktionen: Token C0h bis C2h ueber fntab.
func:   INC HL
        PUSH HL
        SUB 0C0h
        LD L,A
        LD H,0
        ADD HL,HL
        LD DE,fntab
        ADD HL,DE
        LD A,(HL)
        INC HL
        LD H,(HL)
        LD L,A
        JP (HL)

fntab:  DEFW fabs,frnd,fpeek

fabs:   POP HL
        RST 20h
        DEFB '('
        CALL expr
        RST 20h
        DEFB ')'
        BIT 7,D
        RET Z
        PUSH HL
        LD HL,0
        OR A
        SBC HL,DE
        EX DE,HL
        POP HL
        RET
frnd:   POP HL
        PUSH HL
        LD HL,(seed)
        LD D,H
        LD E,L
        ADD HL,HL
        ADD HL,HL
        ADD HL,DE
        LD DE,3619h
        ADD HL,DE
        LD (seed),HL
        EX DE,HL
        POP HL
        RET
fpeek:  POP HL
        RST 20h
        DEFB '('
        CALL expr
        RST 20h
        DEFB ')'
        LD A,(DE)
        LD E,A
        LD D,0
        RET

number: LD DE,0
nu1:    LD A,(HL)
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
        JR nu1

findln: LD HL,progbuf
        SCF
        RET

inline: LD HL,linebuf
        LD B,60
in1:    CALL TASTE
        CP 0Dh
        JR Z,in2
        RST 10h
        LD (HL),A
        INC HL
        DJNZ in1
in2:    LD (HL),0
        RET

crunch: RET

; Text hinter dem Aufruf bis 00h ausgeben.
msg:    EX (SP),HL
ms1:    LD A,(HL)
        INC HL
        OR A
        JR Z,ms2
        RST 10h
        JR ms1
ms2:    EX (SP),HL
        RET

ulerr:  LD E,2
        JR error
snerr:  LD E,1
error:  LD D,0
        LD HL,errtab-2
        ADD HL,DE
        ADD HL,DE
        LD A,(HL)
        INC HL
        LD H,(HL)
        LD L,A
er1:    LD A,(HL)
        OR A
        JR Z,er2
        RST 10h
        INC HL
        JR er1
er2:    JP warm

errtab: DEFW esn,eul
esn:    DEFM "SYNTAX?",0
eul:    DEFM "ZEILE?",0

seed:   DEFW 1234h
txtend: DEFW 0
curln:  DEFW 0
forvar: DEFW 0
forstart:
        DEFW 0
forend: DEFW 0
forline:
        DEFW 0
vars:   DEFS 52
linebuf:
        DEFS 64
progbuf:
        DEFS 16
        END
